/*
 * Pans a stereo block with one gain per side. A change of position or mode makes Aim work out both
 * target gains, and Process applies them, per sample while either is moving and as constants once
 * both have settled.
 */
#include "PanUnit.h"

#include <numbers>

#include "mixer/Mixer.h"

namespace tarn::mix::detail {

void PanUnit::SetFloat(int index, float value) {
    if (index == pan::STEREO_POSITION) {
        position_ = value / 100.0f;
        Aim();
    }
}

void PanUnit::SetInt(int index, int value) {
    if (index == pan::MODE) {
        mode_ = value;
        Aim();
    }
}

void PanUnit::Aim() {
    float l = 1.0f;
    float r = 1.0f;
    if (mode_ == pan::MODE_MONO) {
        // Constant power, scaled to unity at the centre: position 0 gives pi/4 and about 1.0 on
        // both sides, position 1 gives pi/2, so about 0 left and 1.414 right.
        const float angle = (position_ + 1.0f) * static_cast<float>(std::numbers::pi) / 4.0f;
        l = std::cos(angle) * static_cast<float>(std::numbers::sqrt2);
        r = std::sin(angle) * static_cast<float>(std::numbers::sqrt2);
    } else if (position_ > 0.0f) {
        // Only the side panned away from fades: at 0.5 the left falls to about 0.707 and the right
        // stays at 1.
        l = std::cos(position_ * static_cast<float>(std::numbers::pi) / 2.0f);
    } else if (position_ < 0.0f) {
        r = std::cos(-position_ * static_cast<float>(std::numbers::pi) / 2.0f);
    }
    left_.Change(l, heard_);
    right_.Change(r, heard_);
}

bool PanUnit::Process(float* left, float* right, int n, bool silent) {
    // The gains still advance by n through silence, so a moving one keeps time with the stream.
    if (silent) {
        left_.Advance(n);
        right_.Advance(n);
        return true;
    }
    heard_ = true;
    if (mode_ == pan::MODE_MONO) {
        for (int i = 0; i < n; ++i) {
            const float m = 0.5f * (left[i] + right[i]);
            left[i] = right[i] = m;
        }
    }
    if (left_.Moving() || right_.Moving()) {
        // These hold one gain per frame, so n must not exceed kBlock.
        float gl[kBlock];
        float gr[kBlock];
        left_.Fill(gl, n);
        right_.Fill(gr, n);
        for (int i = 0; i < n; ++i) {
            left[i] *= gl[i];
            right[i] *= gr[i];
        }
        return false;
    }
    const float gl = left_.Current();
    const float gr = right_.Current();
    if (gl != 1.0f) {
        for (int i = 0; i < n; ++i) {
            left[i] *= gl;
        }
    }
    if (gr != 1.0f) {
        for (int i = 0; i < n; ++i) {
            right[i] *= gr;
        }
    }
    return false;
}

}  // namespace tarn::mix::detail
