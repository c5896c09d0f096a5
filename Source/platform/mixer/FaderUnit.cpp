/*
 * Applies one ramped gain to both channels, converting decibels to a factor when the parameter is
 * set and using the per-frame ramp only while it moves.
 */
#include "FaderUnit.h"

#include "mixer/Mixer.h"

namespace tarn::mix::detail {

void FaderUnit::SetFloat(int index, float value) {
    if (index != fader::GAIN) {
        return;
    }
    gain_.Change(GainFromDb(value), heard_);
}

bool FaderUnit::Process(float* left, float* right, int n, bool silent) {
    if (silent) {
        // The ramp keeps running through silence, so a fade ends on time.
        gain_.Advance(n);
        return true;
    }
    heard_ = true;
    if (gain_.Moving()) {
        float g[kBlock];
        gain_.Fill(g, n);
        for (int i = 0; i < n; ++i) {
            left[i] *= g[i];
            right[i] *= g[i];
        }
        return false;
    }
    const float g = gain_.Current();
    if (g == 1.0f) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        left[i] *= g;
        right[i] *= g;
    }
    // A settled gain of zero makes real input silent, which the caller can pass on.
    return g == 0.0f;
}

}  // namespace tarn::mix::detail
