/*
 * Builds windowed-sinc tables and uses them to read a signal between its samples. The constructor
 * fills two tables from Kernel: poly_ holds ready rows of taps for rates up to 1, and fine_ holds
 * the whole curve, which Fine samples when the kernel is stretched for higher rates. At and At2
 * choose between them by the rate alone. The tables do not change after construction.
 */
#include "SincKernel.h"

#include <cmath>
#include <numbers>

namespace tarn::mix::detail {
namespace {

// Sums the power series of the Bessel function I0, deriving each term from the last, and stops
// once a term no longer matters in double precision.
double BesselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-17) {
            break;
        }
    }
    return sum;
}

double Kernel(double d, int half, double cutoff, double beta) {
    const double u = d / half;
    if (u <= -1.0 || u >= 1.0) {
        return 0.0;
    }
    const double x = cutoff * d;
    // The limit at zero is 1; dividing there would give NaN.
    const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    return cutoff * sinc * BesselI0(beta * std::sqrt(1.0 - u * u)) / BesselI0(beta);
}

}  // namespace

// There is one row more than there are phases because At blends row pi with the next one, even for
// the last phase.
SincKernel::SincKernel(int half, int phases, double cutoff, double beta)
    : half_(half), phases_(phases), poly_(static_cast<size_t>(phases + 1) * 2 * half),
      fine_(static_cast<size_t>(2 * half * phases + 1)) {
    const int taps = 2 * half;
    for (int p = 0; p <= phases; ++p) {
        const double frac = static_cast<double>(p) / phases;
        // Dividing by the sum makes every row add up to 1, so a constant signal keeps its level at
        // any fraction.
        double sum = 0.0;
        for (int t = 0; t < taps; ++t) {
            // Tap t stands for frame t - half + 1: with a half of 16, taps 0 to 31 cover frames
            // -15 to 16.
            sum += Kernel(t - half + 1 - frac, half, cutoff, beta);
        }
        for (int t = 0; t < taps; ++t) {
            poly_[static_cast<size_t>(p) * taps + t] =
                static_cast<float>(Kernel(t - half + 1 - frac, half, cutoff, beta) / sum);
        }
    }
    for (size_t k = 0; k < fine_.size(); ++k) {
        fine_[k] = static_cast<float>(Kernel(static_cast<double>(k) / phases - half, half, cutoff, beta));
    }
}

const SincKernel& SincKernel::Voice() {
    static const SincKernel kernel(16, 512, 0.86, 8.0);
    return kernel;
}

const SincKernel& SincKernel::Convert() {
    static const SincKernel kernel(32, 512, 0.92, 9.0);
    return kernel;
}

// At a rate of 1.5, a half of 16 grows to 24 frames on each side.
int SincKernel::Reach(double rate) const {
    return rate <= 1.0 ? half_ : static_cast<int>(std::ceil(half_ * rate));
}

float SincKernel::Fine(double distance) const {
    const double k = (distance + half_) * phases_;
    // Also keeps i + 1 inside the table for the interpolation below.
    if (k <= 0.0 || k >= static_cast<double>(fine_.size() - 1)) {
        return 0.0f;
    }
    const size_t i = static_cast<size_t>(k);
    const float f = static_cast<float>(k - static_cast<double>(i));
    return fine_[i] + f * (fine_[i + 1] - fine_[i]);
}

float SincKernel::At(const float* x, double frac, double rate) const {
    if (rate <= 1.0) {
        // With 512 phases, a frac of 0.3 gives 153.6: row 153 blended 0.6 of the way to row 154.
        const double p = frac * phases_;
        const int pi = static_cast<int>(p);
        const float pf = static_cast<float>(p - pi);
        const int taps = 2 * half_;
        const float* a = &poly_[static_cast<size_t>(pi) * taps];
        const float* b = a + taps;
        const float* s = x - half_ + 1;
        float sa = 0.0f;
        float sb = 0.0f;
        for (int t = 0; t < taps; ++t) {
            sa += a[t] * s[t];
            sb += b[t] * s[t];
        }
        return sa + pf * (sb - sa);
    }
    // Dividing distances by the rate widens the kernel, which raises the sum of its weights by
    // about the same factor; the final multiplication by inv takes that back.
    const int reach = Reach(rate);
    const double inv = 1.0 / rate;
    float sum = 0.0f;
    for (int j = 1 - reach; j <= reach; ++j) {
        sum += x[j] * Fine((j - frac) * inv);
    }
    return sum * static_cast<float>(inv);
}

// Must give the same values as two calls of At. One pass shares the weights, which saves a second
// Fine lookup per frame at higher rates.
void SincKernel::At2(const float* x0, const float* x1, double frac, double rate, float* y0, float* y1) const {
    if (rate <= 1.0) {
        const double p = frac * phases_;
        const int pi = static_cast<int>(p);
        const float pf = static_cast<float>(p - pi);
        const int taps = 2 * half_;
        const float* a = &poly_[static_cast<size_t>(pi) * taps];
        const float* b = a + taps;
        const float* s0 = x0 - half_ + 1;
        const float* s1 = x1 - half_ + 1;
        float a0 = 0.0f, b0 = 0.0f, a1 = 0.0f, b1 = 0.0f;
        for (int t = 0; t < taps; ++t) {
            a0 += a[t] * s0[t];
            b0 += b[t] * s0[t];
            a1 += a[t] * s1[t];
            b1 += b[t] * s1[t];
        }
        *y0 = a0 + pf * (b0 - a0);
        *y1 = a1 + pf * (b1 - a1);
        return;
    }
    const int reach = Reach(rate);
    const double inv = 1.0 / rate;
    float s0 = 0.0f;
    float s1 = 0.0f;
    for (int j = 1 - reach; j <= reach; ++j) {
        const float w = Fine((j - frac) * inv);
        s0 += x0[j] * w;
        s1 += x1[j] * w;
    }
    *y0 = s0 * static_cast<float>(inv);
    *y1 = s1 * static_cast<float>(inv);
}

}  // namespace tarn::mix::detail
