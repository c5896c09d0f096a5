/*
 * Adds reverberation to a stereo block in place. Process writes the mono sum into the pre-delay
 * line, reads early and late taps from it, runs the late signal through the diffusers into the
 * feedback lines, then filters the wet sound and mixes it with the input. SetFloat stores a
 * parameter and has Recalculate derive all coefficients and tap positions again, while the delay
 * contents stay. All delay lines share position_ as their write index, and the masks do the
 * wrapping.
 */
#include "ReverbUnit.h"

#include <algorithm>
#include <cstring>
#include <numbers>

#include "mixer/Mixer.h"

namespace tarn::mix::detail {
namespace {
// Each delay must fit its buffer: at 48000 frames per second the longest line takes 3547 of 4096
// entries and the longest diffuser 611 of 1024.
constexpr float kLineMs[8] = {29.7f, 37.1f, 41.1f, 43.7f, 53.0f, 59.3f, 67.7f, 73.9f};
constexpr float kDiffuserMs[4] = {4.77f, 3.59f, 12.73f, 9.31f};
constexpr float kEarlyMs[6] = {0.0f, 3.3f, 7.1f, 11.9f, 17.3f, 23.9f};
constexpr float kEarlyGain[6] = {0.9f, 0.75f, 0.6f, 0.48f, 0.38f, 0.3f};
// Indexed by the sfxreverb constants, so the order has to match them.
constexpr float kInitial[13] = {1500, 20, 40, 5000, 50, 100, 100, 250, 0, 20000, 50, -6, 0};
constexpr float kQuiet = 1e-6f;

// Rounds to the nearest frame: 29.7 ms at 48000 is 1425.6, hence 1426.
int Frames(float ms) { return static_cast<int>(ms * 0.001f * kRate + 0.5f); }
}  // namespace

ReverbUnit::ReverbUnit() {
    std::copy(std::begin(kInitial), std::end(kInitial), params_);
    for (int i = 0; i < kLines; ++i) {
        line_[i].assign(kLineMask + 1, 0.0f);
        lineLength_[i] = Frames(kLineMs[i]);
        lowpass_[i] = 0.0f;
    }
    for (int i = 0; i < kDiffusers; ++i) {
        diffuser_[i].assign(kDiffuserMask + 1, 0.0f);
        diffuserLength_[i] = Frames(kDiffuserMs[i]);
    }
    pre_.assign(kPreMask + 1, 0.0f);
    Recalculate();
    wet_.Snap(GainFromDb(params_[sfxreverb::WETLEVEL]));
    dry_.Snap(GainFromDb(params_[sfxreverb::DRYLEVEL]));
}

void ReverbUnit::SetFloat(int index, float value) {
    if (index < 0 || index >= 13) {
        return;
    }
    params_[index] = value;
    Recalculate();
}

void ReverbUnit::Recalculate() {
    const double decay = params_[sfxreverb::DECAYTIME] * 0.001;
    const double ratio = params_[sfxreverb::HFDECAYRATIO] * 0.01;
    const double c = std::cos(2.0 * std::numbers::pi * std::min(params_[sfxreverb::HFREFERENCE], 0.45f * kRate) / kRate);
    for (int i = 0; i < kLines; ++i) {
        const double length = lineLength_[i];
        // The gain per trip that adds up to a fall of 60 dB after the decay time. For 1.5 s and a
        // line of 1426 frames it is 10^(-0.0594), about 0.872; longer lines get a lower gain
        // because they make fewer trips.
        const double low = std::pow(10.0, -3.0 * length / (decay * kRate));
        const double high = std::pow(10.0, -3.0 * length / (decay * ratio * kRate));
        const double r2 = (high / low) * (high / low);
        double b = 0.0;
        // Solves the quadratic for the one-pole coefficient whose response at the reference
        // frequency is high / low, taking the root inside the unit circle. At a ratio of 100 % or
        // more, r2 is not below 1 and b stays 0, which also avoids dividing by zero.
        if (1.0 - r2 > 1e-9) {
            const double p = 1.0 - r2 * c;
            b = (p - std::sqrt(std::max(0.0, p * p - (1.0 - r2) * (1.0 - r2)))) / (1.0 - r2);
        }
        loopGain_[i] = static_cast<float>(low);
        damping_[i] = static_cast<float>(std::clamp(b, 0.0, 0.99));
    }
    const int early = Frames(params_[sfxreverb::EARLYDELAY]);
    for (int k = 0; k < kEarlyTaps; ++k) {
        // The extra frame keeps every tap at least one frame behind the write position. Taps have
        // to stay within kPreMask, since the index wraps there.
        earlyTap_[k] = early + Frames(kEarlyMs[k]) + 1;
    }
    // The late delay counts from the early delay, not from the input.
    lateTap_ = early + Frames(params_[sfxreverb::LATEDELAY]) + 1;
    diffusion_ = 0.7f * params_[sfxreverb::DIFFUSION] * 0.01f;
    lateShare_ = params_[sfxreverb::EARLYLATEMIX] * 0.01f;
    lowShelfOn_ = std::fabs(params_[sfxreverb::LOWSHELFGAIN]) > 0.01f;
    if (lowShelfOn_) {
        lowShelf_.Design(FilterShape::LowShelf, params_[sfxreverb::LOWSHELFFREQUENCY], 0.707,
                         params_[sfxreverb::LOWSHELFGAIN]);
    }
    highCutOn_ = params_[sfxreverb::HIGHCUT] < 19999.0f;
    if (highCutOn_) {
        highCut_.Design(FilterShape::LowPass, params_[sfxreverb::HIGHCUT], 0.707, 0.0);
    }
    const float wet = GainFromDb(params_[sfxreverb::WETLEVEL]);
    const float dry = GainFromDb(params_[sfxreverb::DRYLEVEL]);
    wet_.Change(wet, heard_);
    dry_.Change(dry, heard_);
}

bool ReverbUnit::Process(float* left, float* right, int n, bool silent) {
    // The wait covers the late pre-delay plus 100 ms, longer than the longest line, so sound still
    // on its way through the delays is not cut off. The ramps move on meanwhile, as if the block
    // had been mixed.
    if (silent && quiet_ > lateTap_ + kRate / 10) {
        wet_.Advance(n);
        dry_.Advance(n);
        return true;
    }
    heard_ = true;
    // These arrays limit n to kBlock.
    float wetL[kBlock], wetR[kBlock];
    float peak = 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i, ++position_) {
        // Unsigned wrap-around is harmless here: the buffer sizes are powers of two, so
        // subtracting a delay and masking works even when p is smaller than the delay.
        const uint32_t p = position_;
        pre_[p & kPreMask] = 0.5f * (left[i] + right[i]);
        float earlyL = 0.0f, earlyR = 0.0f;
        // Even taps go left and odd ones right, as the feedback lines do below.
        for (int k = 0; k < kEarlyTaps; k += 2) {
            earlyL += kEarlyGain[k] * pre_[(p - static_cast<uint32_t>(earlyTap_[k])) & kPreMask];
            earlyR += kEarlyGain[k + 1] * pre_[(p - static_cast<uint32_t>(earlyTap_[k + 1])) & kPreMask];
        }
        float x = pre_[(p - static_cast<uint32_t>(lateTap_)) & kPreMask];
        for (int d = 0; d < kDiffusers; ++d) {
            float* buffer = diffuser_[d].data();
            const float delayed = buffer[(p - static_cast<uint32_t>(diffuserLength_[d])) & kDiffuserMask];
            const float w = x + diffusion_ * delayed;
            buffer[p & kDiffuserMask] = w;
            x = delayed - diffusion_ * w;
        }
        float s[kLines];
        float total = 0.0f;
        for (int l = 0; l < kLines; ++l) {
            const float out = line_[l][(p - static_cast<uint32_t>(lineLength_[l])) & kLineMask];
            lowpass_[l] = out + damping_[l] * (lowpass_[l] - out);
            s[l] = loopGain_[l] * lowpass_[l];
            total += s[l];
        }
        const float feed = 0.35f * x;
        for (int l = 0; l < kLines; ++l) {
            // Taking a quarter of the total from each of eight lines keeps the energy: a lone 1
            // returns as 0.75 in its own line and -0.25 in seven others, and the squares sum to 1.
            // All lines must be read before any is written, since total needs all of them.
            line_[l][p & kLineMask] = s[l] - 0.25f * total + ((l & 1) ? -feed : feed);
        }
        const float lateL = 0.5f * (s[0] + s[2] + s[4] + s[6]);
        const float lateR = 0.5f * (s[1] + s[3] + s[5] + s[7]);
        wetL[i] = lateShare_ * lateL + (1.0f - lateShare_) * 0.5f * earlyL;
        wetR[i] = lateShare_ * lateR + (1.0f - lateShare_) * 0.5f * earlyR;
        peak = std::max(peak, std::max(std::fabs(wetL[i]), std::fabs(wetR[i])));
        sum += wetL[i] + wetR[i];
    }
    // A NaN or infinity would circulate in the feedback lines for good, so all delay and filter
    // state is cleared.
    if (!std::isfinite(sum)) {
        for (auto& line : line_) std::fill(line.begin(), line.end(), 0.0f);
        for (auto& diffuser : diffuser_) std::fill(diffuser.begin(), diffuser.end(), 0.0f);
        std::fill(pre_.begin(), pre_.end(), 0.0f);
        std::fill(std::begin(lowpass_), std::end(lowpass_), 0.0f);
        lowShelf_.Clear();
        highCut_.Clear();
        std::fill(wetL, wetL + n, 0.0f);
        std::fill(wetR, wetR + n, 0.0f);
        peak = 0.0f;
    }
    if (lowShelfOn_) {
        lowShelf_.Process(wetL, n, 0);
        lowShelf_.Process(wetR, n, 1);
    }
    if (highCutOn_) {
        highCut_.Process(wetL, n, 0);
        highCut_.Process(wetR, n, 1);
    }
    float wet[kBlock], dry[kBlock];
    wet_.Fill(wet, n);
    dry_.Fill(dry, n);
    for (int i = 0; i < n; ++i) {
        left[i] = dry[i] * left[i] + wet[i] * wetL[i];
        right[i] = dry[i] * right[i] + wet[i] * wetR[i];
    }
    // Counts only while the input is silent and the wet sound, measured before the shelf and the
    // high cut, is below kQuiet; otherwise the count starts over.
    quiet_ = silent && peak < kQuiet ? quiet_ + n : 0;
    return false;
}

}  // namespace tarn::mix::detail
