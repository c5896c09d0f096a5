#pragma once
// A feed-forward compressor with a soft knee. A peak detector (instant rise, falling at the
// release time) follows every sample; every 16 samples the gain reduction it calls for is
// approached at the attack or release time, and the gain glides there over the next 16, so
// the result does not depend on how the frames are split into blocks. Keyed to a sidechain, the
// detector follows the key's level instead of the input's.
#include "DspUnit.h"
#include "SidechainKeys.h"

namespace tarn::mix::detail {

class CompressorUnit final : public DspUnit {
public:
    explicit CompressorUnit(const SidechainKeys* keys = nullptr);
    void SetFloat(int index, float value) override;
    void SetInt(int index, int value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

private:
    float ReductionFor(float envelope) const;  // dB, <= 0
    void Control(int channel);

    float threshold_ = 0.0f;
    float ratio_ = 2.5f;
    float makeup_ = 0.0f;
    float attackMs_ = 20.0f;
    float releaseMs_ = 100.0f;
    float peakFall_ = 0.0f;       // per sample
    float attackStep_ = 0.0f;     // per control period
    float releaseStep_ = 0.0f;
    bool linked_ = true;
    const SidechainKeys* keys_;
    int key_ = -1;
    float envelope_[2] = {0.0f, 0.0f};
    float reduction_[2] = {0.0f, 0.0f};  // smoothed, dB
    float from_[2] = {1.0f, 1.0f};  // gain at the start of the current control period
    float to_[2] = {1.0f, 1.0f};    // gain at its end
    int phase_ = 0;                 // frames into the current control period
};

}  // namespace tarn::mix::detail
