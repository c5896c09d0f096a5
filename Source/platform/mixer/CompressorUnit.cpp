/*
 * Turns a peak envelope into a gain that is recomputed every kControl frames and interpolated in
 * between. Process applies the gain and updates the envelopes, then calls Control at each period's
 * end, which asks ReductionFor for the wanted reduction and smooths towards it. Envelopes,
 * smoothed reduction and phase carry over between calls, so blocks must arrive in order.
 */
#include "CompressorUnit.h"

#include <algorithm>

#include "Constants.h"
#include "mixer/Mixer.h"

namespace tarn::mix::detail {
namespace {
constexpr int kControl = 16;
constexpr float kKneeDb = 4.0f;

// Share of a distance still left after the given frames: 20 ms over 16 frames gives exp(-16 /
// 960), about 0.983. The time must be above zero.
float Coefficient(float ms, int frames) { return std::exp(-static_cast<float>(frames) / (ms * 0.001f * kRate)); }
}  // namespace

CompressorUnit::CompressorUnit(const SidechainKeys* keys)
    : peakFall_(Coefficient(100.0f, 1)), attackStep_(Coefficient(20.0f, kControl)),
      releaseStep_(Coefficient(100.0f, kControl)), keys_(keys) {}

void CompressorUnit::SetFloat(int index, float value) {
    switch (index) {
    case compressor::THRESHOLD: threshold_ = value; break;
    case compressor::RATIO: ratio_ = value; break;
    case compressor::ATTACK: attackStep_ = Coefficient(value, kControl); break;
    case compressor::RELEASE:
        releaseStep_ = Coefficient(value, kControl);
        peakFall_ = Coefficient(value, 1);
        break;
    case compressor::GAINMAKEUP: makeup_ = value; break;
    default: break;
    }
}

void CompressorUnit::SetInt(int index, int value) {
    if (index == compressor::LINKED) {
        linked_ = value != 0;
    } else if (index == compressor::SIDECHAIN) {
        // Without a key table the key stays -1, so Process never follows a null pointer.
        key_ = keys_ != nullptr ? value : -1;
    }
}

float CompressorUnit::ReductionFor(float envelope) const {
    // The floor keeps the logarithm finite; a zero envelope reads as -180 dB.
    const float level = 20.0f * std::log10(std::max(envelope, 1e-9f));
    const float over = level - threshold_;
    const float slope = 1.0f / ratio_ - 1.0f;
    if (2.0f * over >= kKneeDb) {
        return slope * over;
    }
    if (2.0f * over > -kKneeDb) {
        // The knee joins both straight parts smoothly. At ratio 2.5 the slope is -0.6, so a level
        // exactly at the threshold gives -0.6 * 4 / 8 = -0.3 dB.
        const float x = over + kKneeDb / 2.0f;
        return slope * x * x / (2.0f * kKneeDb);
    }
    return 0.0f;
}

void CompressorUnit::Control(int channel) {
    if (!std::isfinite(envelope_[channel])) {
        envelope_[channel] = 0.0f;
    }
    const float target = ReductionFor(envelope_[channel]);
    float& now = reduction_[channel];
    // Reductions are negative, so a target below the present value means more compression and uses
    // the attack step.
    now = target + (target < now ? attackStep_ : releaseStep_) * (now - target);
    from_[channel] = to_[channel];
    to_[channel] = std::pow(10.0f, (now + makeup_) / 20.0f);
}

bool CompressorUnit::Process(float* left, float* right, int n, bool silent) {
    const bool keyed = key_ >= 0;
    const float key = keyed ? keys_->Heard(key_) : 0.0f;
    if (silent) {
        const float fall = std::pow(peakFall_, static_cast<float>(n));
        envelope_[0] = std::max(key, envelope_[0] * fall);
        envelope_[1] = std::max(key, envelope_[1] * fall);
        // Runs the control periods that end within the silent block: phase 10 and 256 frames give
        // 16 runs and phase 10 again.
        for (int i = phase_ + n; i >= kControl; i -= kControl) {
            Control(0);
            Control(1);
        }
        phase_ = (phase_ + n) % kControl;
        return true;
    }
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(phase_ + 1) / kControl;
        const float inL = left[i];
        const float inR = right[i];
        left[i] = inL * (from_[0] + t * (to_[0] - from_[0]));
        right[i] = inR * (from_[1] + t * (to_[1] - from_[1]));
        if (keyed) {
            envelope_[0] = envelope_[1] = std::max(key, envelope_[0] * peakFall_);
        } else if (linked_) {
            const float level = std::max(std::fabs(inL), std::fabs(inR));
            envelope_[0] = envelope_[1] = std::max(level, envelope_[0] * peakFall_);
        } else {
            envelope_[0] = std::max(std::fabs(inL), envelope_[0] * peakFall_);
            envelope_[1] = std::max(std::fabs(inR), envelope_[1] * peakFall_);
        }
        if (++phase_ == kControl) {
            phase_ = 0;
            Control(0);
            Control(1);
        }
    }
    return false;
}

}  // namespace tarn::mix::detail
