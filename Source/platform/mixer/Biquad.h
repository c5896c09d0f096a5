/*
 * Designs and runs one recursive filter section, in place, on separate channel buffers. Design
 * turns a shape and its settings into five coefficients shared by both channels; Process applies
 * them to one channel and carries two state values per channel into the next call, so consecutive
 * blocks join up. Design leaves that state alone, while Clear and Settled reset it. Before the
 * first Design the coefficients pass sound through unchanged.
 */
#pragma once
// A second-order filter section (transposed direct form II) for two channels, with the
// coefficient recipes of the audio EQ cookbook.
#include <cmath>
#include <numbers>

#include "Constants.h"

namespace tarn::mix::detail {

enum class FilterShape { LowPass, HighPass, BandPass, Notch, AllPass, Peaking, LowShelf, HighShelf };

class Biquad {
public:
    // The frequency should lie between 0 and half of kRate, and q must be above 0 because it
    // divides. The gain affects only the peaking and shelf shapes.
    void Design(FilterShape shape, double frequency, double q, double gainDb) {
        const double w0 = 2.0 * std::numbers::pi * frequency / kRate;
        const double c = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * q);
        // This is the square root of the linear gain, since the recipes apply it twice: +12 dB
        // gives about 1.995, and a peak's centre gain is its square, about 3.98.
        const double a = std::pow(10.0, gainDb / 40.0);
        const double sa = 2.0 * std::sqrt(a) * alpha;
        double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (shape) {
        case FilterShape::LowPass:
            // At 0 Hz the gain is 2(1 - c) / (2 - 2c) = 1, so low frequencies keep their level.
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
            break;
        case FilterShape::HighPass:
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
            break;
        case FilterShape::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
            break;
        case FilterShape::Notch:
            b0 = 1, b1 = -2 * c, b2 = 1, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
            break;
        case FilterShape::AllPass:
            b0 = 1 - alpha, b1 = -2 * c, b2 = 1 + alpha, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
            break;
        case FilterShape::Peaking:
            b0 = 1 + alpha * a, b1 = -2 * c, b2 = 1 - alpha * a, a0 = 1 + alpha / a, a1 = -2 * c, a2 = 1 - alpha / a;
            break;
        case FilterShape::LowShelf:
            b0 = a * ((a + 1) - (a - 1) * c + sa);
            b1 = 2 * a * ((a - 1) - (a + 1) * c);
            b2 = a * ((a + 1) - (a - 1) * c - sa);
            a0 = (a + 1) + (a - 1) * c + sa;
            a1 = -2 * ((a - 1) + (a + 1) * c);
            a2 = (a + 1) + (a - 1) * c - sa;
            break;
        case FilterShape::HighShelf:
            b0 = a * ((a + 1) + (a - 1) * c + sa);
            b1 = -2 * a * ((a - 1) + (a + 1) * c);
            b2 = a * ((a + 1) + (a - 1) * c - sa);
            a0 = (a + 1) - (a - 1) * c + sa;
            a1 = 2 * ((a - 1) - (a + 1) * c);
            a2 = (a + 1) - (a - 1) * c - sa;
            break;
        }
        // Dividing by a0 here spares Process a division per sample.
        b0_ = static_cast<float>(b0 / a0);
        b1_ = static_cast<float>(b1 / a0);
        b2_ = static_cast<float>(b2 / a0);
        a1_ = static_cast<float>(a1 / a0);
        a2_ = static_cast<float>(a2 / a0);
    }

    void Process(float* x, int n, int channel) {
        float z1 = z1_[channel];
        float z2 = z2_[channel];
        for (int i = 0; i < n; ++i) {
            const float in = x[i];
            const float y = b0_ * in + z1;
            // z1 needs the old z2, so it must be updated first.
            z1 = b1_ * in - a1_ * y + z2;
            z2 = b2_ * in - a2_ * y;
            x[i] = y;
        }
        z1_[channel] = z1;
        z2_[channel] = z2;
    }

    void Clear() { z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0.0f; }
    // Whether the state has died away (or blown up, which also clears it).
    bool Settled() {
        const float m = std::fabs(z1_[0]) + std::fabs(z1_[1]) + std::fabs(z2_[0]) + std::fabs(z2_[1]);
        // Negated so that NaN, which fails every comparison, also enters this branch and gets
        // cleared.
        if (!(m < 1e-9f)) {
            if (!std::isfinite(m)) {
                Clear();
                return true;
            }
            return false;
        }
        Clear();
        return true;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_[2] = {0, 0};
    float z2_[2] = {0, 0};
};

}  // namespace tarn::mix::detail
