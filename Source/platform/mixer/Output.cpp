#include "Output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "Constants.h"
#include "MixEngine.h"
#include "SincKernel.h"

namespace tarn::mix::detail {
namespace {

constexpr int kDeviceFrames = 1024;
constexpr int kDummyFrames = 960;  // 20 ms ticks
constexpr int kMostDue = 8 * kDummyFrames;

// SDL's audio subsystem is process-wide: the systems share it, and the driver can only be
// switched (to the dummy) while no system has a device open.
std::mutex gSdlMutex;
int gSdlUsers = 0;
bool gSdlDummy = false;

// The caller holds gSdlMutex, and each true result must be paired with one QuitSdl. A request for
// a real driver accepts a dummy already running, but a request for the dummy fails while a real
// driver is in use.
bool InitSdl(bool dummy) {
    if (gSdlUsers > 0) {
        if (gSdlDummy == dummy || !dummy) {
            ++gSdlUsers;
            return true;
        }
        return false;
    }
    if (dummy) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Cleared at once, so that a later start for a real device is not forced onto the dummy.
    if (dummy) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!ok) {
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    gSdlDummy = name != nullptr && std::strcmp(name, "dummy") == 0;
    gSdlUsers = 1;
    return true;
}

void QuitSdl() {
    if (--gSdlUsers == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace

Result Output::Open(OutputMode mode, MixEngine* engine) {
    engine_ = engine;
    if (mode == OutputMode::Dummy) {
        std::lock_guard<std::mutex> lock(gSdlMutex);
        return OpenOn(InitSdl(true), false);
    }
    // SDL's own start may fork a D-Bus helper, so it stays on the caller's thread as it always
    // was; only the device probe and the fallback to the dummy (a tenth of a second when no
    // device opens) go to the opener.
    bool started = false;
    {
        std::lock_guard<std::mutex> lock(gSdlMutex);
        started = InitSdl(false);
    }
    opener_ = std::thread([this, started] {
        SincKernel::Voice();
        SincKernel::Convert();
        {
            std::lock_guard<std::mutex> lock(gSdlMutex);
            opened_.store(OpenOn(started, true));
        }
        SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread ends here
    });
    return OK;
}

void Output::WaitOpened() {
    if (opener_.joinable()) {
        opener_.join();
    }
}

const std::string& Output::DriverName() {
    WaitOpened();
    return driver_;
}

Result Output::TakeFailure() {
    const Result result = opened_.load();
    if (result == OK || failureTaken_) {
        return OK;
    }
    failureTaken_ = true;
    return result;
}

bool Output::OpenDevice() {
    dummy_ = gSdlDummy;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(dummy_ ? kDummyFrames : kDeviceFrames);
    want.callback = &Output::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        QuitSdl();
    }
    return device_ != 0;
}

Result Output::OpenOn(bool started, bool fallBack) {
    if (!(started && OpenDevice()) && fallBack && InitSdl(true)) {
        OpenDevice();
    }
    if (device_ == 0) {
        return ERR_OUTPUT_INIT;
    }
    driver_ = SDL_GetCurrentAudioDriver();
    scratch_.assign(static_cast<size_t>(2 * kMostDue), 0.0f);
    started_ = std::chrono::steady_clock::now();
    rendered_ = 0;
    SDL_PauseAudioDevice(device_, 0);
    return OK;
}

void Output::Close() {
    WaitOpened();
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    std::lock_guard<std::mutex> lock(gSdlMutex);
    QuitSdl();
}

void Output::Callback(void* self, unsigned char* stream, int bytes) {
    static_cast<Output*>(self)->Tick(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void Output::Tick(float* out, int frames) {
    if (!dummy_) {
        engine_->Render(out, frames, true);
        return;
    }
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const uint64_t due = static_cast<uint64_t>(elapsed * kRate);
    if (due <= rendered_) {
        return;
    }
    const int count = static_cast<int>(std::min<uint64_t>(due - rendered_, kMostDue));
    engine_->Render(scratch_.data(), count, true);
    rendered_ += static_cast<uint64_t>(count);
    // With rendered_ at 0 and 50000 frames due, this tick renders 7680; the 42320 left exceed
    // 30720, so they are dropped.
    if (due - rendered_ > 4 * static_cast<uint64_t>(kMostDue)) {
        rendered_ = due;  // far behind (a debugger stop): catch up by skipping, not by racing
    }
}

}  // namespace tarn::mix::detail
