/*
 * Keeps a ring buffer per channel, reads the delayed sound from it, and writes back the input plus
 * a share of that sound. SetFloat records the wanted delay and StartFade begins a move towards it,
 * which Process carries out frame by frame. After a long enough stretch of silence Process skips
 * the line and only advances the level ramps.
 */
#include "EchoUnit.h"

#include <algorithm>
#include <cstring>

#include "mixer/Mixer.h"

namespace tarn::mix::detail {
namespace {
constexpr float kMaxFeedback = 0.98f;  // 100 % still dies away
constexpr float kQuiet = 1e-7f;
}  // namespace

EchoUnit::EchoUnit() {
    line_[0].assign(kLineFrames, 0.0f);
    line_[1].assign(kLineFrames, 0.0f);
}

void EchoUnit::SetFloat(int index, float value) {
    switch (index) {
    case echo::DELAY:
        // Milliseconds to the nearest frame: 500 ms gives 24000. At least 1 keeps the read behind
        // the write, and the upper bound keeps it inside the ring.
        wantedTap_ = std::clamp(static_cast<int>(value * kRate / 1000.0f + 0.5f), 1, kLineFrames - kBlock - 1);
        if (!heard_) {
            tap_ = nextTap_ = wantedTap_;
        } else if (fade_ == 0) {
            // During a running fade only wantedTap_ changes; the end of that fade picks it up.
            StartFade();
        }
        break;
    case echo::FEEDBACK:
        feedback_.Change(std::min(value / 100.0f, kMaxFeedback), heard_);
        break;
    case echo::DRYLEVEL:
        dry_.Change(GainFromDb(value), heard_);
        break;
    case echo::WETLEVEL:
        wet_.Change(GainFromDb(value), heard_);
        break;
    default:
        break;
    }
}

void EchoUnit::StartFade() {
    // Fading one pair of taps at a time means nextTap_ never jumps mid-fade. The count starts at 1
    // because 0 means no fade.
    if (wantedTap_ != tap_) {
        nextTap_ = wantedTap_;
        fade_ = 1;
    }
}

bool EchoUnit::Process(float* left, float* right, int n, bool silent) {
    // The quiet spell must outlast the longer tap plus a fade, so that sound still travelling
    // through the line is not cut off. With a 24000-frame tap that is 25024 frames.
    const int longest = std::max(tap_, nextTap_) + kFadeFrames;
    if (silent && quiet_ > longest) {
        feedback_.Advance(n);
        dry_.Advance(n);
        wet_.Advance(n);
        return true;
    }
    heard_ = true;
    float fb[kBlock], dry[kBlock], wet[kBlock];
    feedback_.Fill(fb, n);
    dry_.Fill(dry, n);
    wet_.Fill(wet, n);
    constexpr uint32_t mask = kLineFrames - 1;
    float* lineL = line_[0].data();
    float* lineR = line_[1].data();
    float peak = 0.0f;
    float sum = 0.0f;  // turns NaN or infinite if the line ever does
    for (int i = 0; i < n; ++i, ++write_) {
        const uint32_t w = write_;
        // Unsigned wrap-around and the power-of-two mask make this work below zero: w = 0 with tap
        // 24000 reads slot 238144.
        float dl = lineL[(w - static_cast<uint32_t>(tap_)) & mask];
        float dr = lineR[(w - static_cast<uint32_t>(tap_)) & mask];
        if (fade_ > 0) {
            const float t = static_cast<float>(fade_) / kFadeFrames;
            dl += t * (lineL[(w - static_cast<uint32_t>(nextTap_)) & mask] - dl);
            dr += t * (lineR[(w - static_cast<uint32_t>(nextTap_)) & mask] - dr);
            if (++fade_ >= kFadeFrames) {
                tap_ = nextTap_;
                fade_ = 0;
                StartFade();
            }
        }
        const float inL = left[i];
        const float inR = right[i];
        // The taps were read before this write, and feedback takes the cross-faded value, so a
        // delay change stays smooth in later repeats too.
        lineL[w & mask] = inL + fb[i] * dl;
        lineR[w & mask] = inR + fb[i] * dr;
        left[i] = dry[i] * inL + wet[i] * dl;
        right[i] = dry[i] * inR + wet[i] * dr;
        peak = std::max(peak, std::max(std::fabs(dl), std::fabs(dr)));
        sum += dl + dr;
    }
    // Feedback would keep a NaN or infinity circulating, so both lines are wiped and this block is
    // muted.
    if (!std::isfinite(sum)) {
        std::memset(line_[0].data(), 0, sizeof(float) * kLineFrames);
        std::memset(line_[1].data(), 0, sizeof(float) * kLineFrames);
        std::fill(left, left + n, 0.0f);
        std::fill(right, right + n, 0.0f);
        peak = 0.0f;
    }
    // The peak is taken at the tap, not the output, so a low wet level does not make a full line
    // look empty.
    quiet_ = silent && peak < kQuiet ? quiet_ + n : 0;
    return false;
}

}  // namespace tarn::mix::detail
