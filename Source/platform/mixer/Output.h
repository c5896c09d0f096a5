#pragma once
// The SDL2 audio device the mix plays through. With SDL's dummy driver the device's
// callback is only a tick: each tick renders as many frames as the wall clock says are due,
// so the DSP clock keeps real time even though the dummy driver's own pacing drifts.
// A real device opens on a thread of its own: probing drivers (and falling back to the dummy
// when none opens) takes a tenth of a second or more, which start-up need not wait for.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "mixer/Mixer.h"

namespace tarn::mix::detail {

class MixEngine;

class Output {
public:
    Output() = default;
    ~Output() { Close(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Device mode falls back to the dummy driver when no device opens. Dummy mode opens at
    // once; device mode returns while the device is still opening.
    Result Open(OutputMode mode, MixEngine* engine);
    void Close();
    // Waits for an opening device.
    const std::string& DriverName();
    // The opening's error, once, when it has failed; OK while it is opening or open.
    Result TakeFailure();

private:
    // Both hold gSdlMutex. OpenDevice opens on SDL's current driver and gives back its SDL
    // user when that fails; OpenOn opens (started: SDL holds a user for this output) and may
    // fall back to the dummy driver.
    bool OpenDevice();
    Result OpenOn(bool started, bool fallBack);
    void WaitOpened();

    static void Callback(void* self, unsigned char* stream, int bytes);
    void Tick(float* out, int frames);

    MixEngine* engine_ = nullptr;
    uint32_t device_ = 0;
    bool dummy_ = false;
    std::string driver_;
    std::chrono::steady_clock::time_point started_;
    uint64_t rendered_ = 0;
    std::vector<float> scratch_;
    std::thread opener_;
    std::atomic<Result> opened_{OK};
    bool failureTaken_ = false;
};

}  // namespace tarn::mix::detail
