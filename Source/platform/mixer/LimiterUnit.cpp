/*
 * Raises the signal by the make-up gain, then scales both channels by one gain that persists from
 * block to block, creeping back to unity and cut as soon as a peak would pass the ceiling.
 */
#include "LimiterUnit.h"

#include <algorithm>

#include "Constants.h"
#include "mixer/Mixer.h"

namespace tarn::mix::detail {
namespace {
// The share of the remaining distance to unity covered per sample: 10 ms at 48 kHz is 480 samples,
// giving about 0.0021.
float RecoveryFor(float ms) { return 1.0f - std::exp(-1.0f / (ms * 0.001f * kRate)); }

}  // namespace

LimiterUnit::LimiterUnit() : recover_(RecoveryFor(10.0f)) {}

void LimiterUnit::SetFloat(int index, float value) {
    switch (index) {
    case limiter::RELEASETIME: recover_ = RecoveryFor(value); break;
    case limiter::CEILING: ceiling_ = GainFromDb(value); break;
    case limiter::MAXIMIZERGAIN: makeup_ = GainFromDb(value); break;
    default: break;
    }
}

bool LimiterUnit::Process(float* left, float* right, int n, bool silent) {
    if (silent) {
        // Recovers as if the samples were quiet; nothing to hold down.
        for (int i = 0; i < n && gain_ < 1.0f; ++i) gain_ += (1.0f - gain_) * recover_;
        return true;
    }
    for (int i = 0; i < n; ++i) {
        const float l = left[i] * makeup_, r = right[i] * makeup_;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        gain_ += (1.0f - gain_) * recover_;
        // Tested after the recovery step, so the gain used below already fits this sample: a peak
        // of 2 under a ceiling of 1 sets it to 0.5.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        left[i] = l * gain_;
        right[i] = r * gain_;
    }
    return false;
}

}  // namespace tarn::mix::detail
