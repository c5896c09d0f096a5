#pragma once
// A room reverb: a pre-delay line feeding six early reflections and, through four diffusing
// all-passes, an eight-line feedback delay network with Householder mixing. Each line's loop
// gain gives the decay time at low frequencies and a one-pole filter the shorter decay above
// the high-frequency reference; a low shelf and a high cut shape the wet sound.
#include <cstdint>
#include <vector>

#include "Biquad.h"
#include "DspUnit.h"
#include "Ramp.h"

namespace tarn::mix::detail {

class ReverbUnit final : public DspUnit {
public:
    ReverbUnit();
    void SetFloat(int index, float value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

private:
    static constexpr int kLines = 8;
    static constexpr int kEarlyTaps = 6;
    static constexpr int kDiffusers = 4;
    static constexpr uint32_t kLineMask = 4095;
    static constexpr uint32_t kPreMask = 32767;
    static constexpr uint32_t kDiffuserMask = 1023;

    void Recalculate();

    float params_[13];
    std::vector<float> line_[kLines];
    std::vector<float> pre_;
    std::vector<float> diffuser_[kDiffusers];
    int lineLength_[kLines];
    int diffuserLength_[kDiffusers];
    int earlyTap_[kEarlyTaps];
    int lateTap_ = 0;
    float loopGain_[kLines];
    float damping_[kLines];
    float lowpass_[kLines];
    float diffusion_ = 0.6f;
    float lateShare_ = 0.5f;
    bool lowShelfOn_ = false;
    bool highCutOn_ = false;
    Biquad lowShelf_;
    Biquad highCut_;
    Ramp wet_{0.5f};
    Ramp dry_{1.0f};
    uint32_t position_ = 0;
    int quiet_ = 0;
    bool heard_ = false;
};

}  // namespace tarn::mix::detail
