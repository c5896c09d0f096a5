#pragma once
// A feedback delay. A new delay time cross-fades from the old tap to the new one, so the
// game can move it every frame without clicks or pitch wobble.
#include <cstdint>
#include <vector>

#include "DspUnit.h"
#include "Ramp.h"

namespace tarn::mix::detail {

class EchoUnit final : public DspUnit {
public:
    EchoUnit();
    void SetFloat(int index, float value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

private:
    static constexpr int kLineFrames = 1 << 18;  // 5.46 s, above the 5 s limit
    static constexpr int kFadeFrames = 1024;

    void StartFade();

    std::vector<float> line_[2];
    uint32_t write_ = 0;
    int tap_ = 24000;         // delay in frames being heard
    int nextTap_ = 24000;     // delay being faded to
    int wantedTap_ = 24000;   // latest delay asked for
    int fade_ = 0;            // frames into the cross-fade, 0 when none
    Ramp feedback_{0.5f};
    Ramp dry_{1.0f};
    Ramp wet_{1.0f};
    int quiet_ = 0;           // frames the line has held only near-silence
    bool heard_ = false;
};

}  // namespace tarn::mix::detail
