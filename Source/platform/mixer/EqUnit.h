#pragma once
// Five bands of filters. Steeper slopes are cascades of Butterworth sections; frequency,
// Q and gain glide to new values (about 20 ms), redesigning the sections every 32 frames.
#include "Biquad.h"
#include "DspUnit.h"

namespace tarn::mix::detail {

class EqUnit final : public DspUnit {
public:
    EqUnit();
    void SetFloat(int index, float value) override;
    void SetInt(int index, int value) override;
    bool Process(float* left, float* right, int n, bool silent) override;

private:
    struct Band {
        int type = 0;
        float frequency = 8000.0f, q = 0.707f, gain = 0.0f;     // targets
        float sFrequency = 8000.0f, sQ = 0.707f, sGain = 0.0f;  // heard now
        int sections = 0;
        Biquad section[4];
        bool dirty = true;
    };
    void Glide(Band& band, bool snap);
    static void Design(Band& band);

    Band bands_[5];
    bool heard_ = false;
    int phase_ = 0;  // frames into the current 32-frame control period
};

}  // namespace tarn::mix::detail
