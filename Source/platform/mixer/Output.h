#pragma once
// The SDL2 audio device the mix plays through. With SDL's dummy driver the device's
// callback is only a tick: each tick renders as many frames as the wall clock says are due,
// so the DSP clock keeps real time even though the dummy driver's own pacing drifts.
#include <chrono>
#include <cstdint>
#include <string>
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

    // Device mode falls back to the dummy driver when no device opens.
    Result Open(OutputMode mode, MixEngine* engine);
    void Close();
    const std::string& DriverName() const { return driver_; }

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    void Tick(float* out, int frames);

    MixEngine* engine_ = nullptr;
    uint32_t device_ = 0;
    bool dummy_ = false;
    std::string driver_;
    std::chrono::steady_clock::time_point started_;
    uint64_t rendered_ = 0;
    std::vector<float> scratch_;
};

}  // namespace tarn::mix::detail
