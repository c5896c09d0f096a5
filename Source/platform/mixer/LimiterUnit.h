#pragma once
// A brick-wall peak limiter without look-ahead, so it adds no latency: every sample is held
// under the ceiling by a gain that drops at once to what that sample needs and recovers at the
// release time. Both channels share one gain, so the stereo image holds. It holds sample
// peaks: set the ceiling a little under the true peak wanted, for the overs between samples.
#include "DspUnit.h"

namespace tarn::mix::detail {

class LimiterUnit final : public DspUnit {
public:
    LimiterUnit();
    void SetFloat(int index, float value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

private:
    float ceiling_ = 1.0f;   // linear
    float makeup_ = 1.0f;    // linear, before the ceiling
    float recover_ = 0.0f;   // per sample, towards unity
    float gain_ = 1.0f;
};

}  // namespace tarn::mix::detail
