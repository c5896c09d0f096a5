#include "engine/PortableMath.h"

#include <cmath>
#include <cstdint>

namespace {

// pi / 2 in three parts: the first two have 33 significant bits, so their products with a
// quadrant count below 2^20 are exact, and the sum of all three carries about 119 bits.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kPi = 3.14159265358979311600e+00;
// tan(pi / 8): above it the arc tangent is taken about pi / 4.
constexpr double kTanEighthPi = 4.14213562373095145475e-01;

// The nearest whole number by adding and taking away 1.5 x 2^52 (ties to even), exact for
// |v| below 2^51, with no library call whose rounding could differ.
double NearestWhole(double v) {
    constexpr double shifter = 6755399441055744.0;
    const double shifted = v + shifter;
    return shifted - shifter;
}

// Taylor series to the 15th and 16th powers: for |r| <= pi / 4 the first term left out is
// below 5e-17, far under half a float's last place.
double SinNear(double r) {
    const double r2 = r * r;
    const double p = -1.0 / 6.0 +
                     r2 * (1.0 / 120.0 +
                           r2 * (-1.0 / 5040.0 +
                                 r2 * (1.0 / 362880.0 +
                                       r2 * (-1.0 / 39916800.0 + r2 * (1.0 / 6227020800.0 + r2 * (-1.0 / 1307674368000.0))))));
    return r + r * r2 * p;
}

double CosNear(double r) {
    const double r2 = r * r;
    const double p =
        -0.5 + r2 * (1.0 / 24.0 +
                     r2 * (-1.0 / 720.0 +
                           r2 * (1.0 / 40320.0 +
                                 r2 * (-1.0 / 3628800.0 +
                                       r2 * (1.0 / 479001600.0 + r2 * (-1.0 / 87178291200.0 + r2 * (1.0 / 20922789888000.0)))))));
    return 1.0 + r2 * p;
}

// x = r + quadrant x pi / 2 with |r| <= pi / 4 (a little more for huge x).
double Reduce(float x, int& quadrant) {
    const double d = x;
    if (std::fabs(d) <= kQuarterPi) {
        quadrant = 0;
        return d;
    }
    const double k = NearestWhole(d * kTwoOverPi);
    quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
    return ((d - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan(t) for 0 <= t <= 1: about pi / 4 above tan(pi / 8), then halved twice through
// atan(u) = 2 atan(u / (1 + sqrt(1 + u^2))) so that the series needs ten terms.
double AtanUnit(double t) {
    double base = 0.0, u = t;
    if (t > kTanEighthPi) {
        base = kQuarterPi;
        u = (t - 1.0) / (t + 1.0);
    }
    for (int i = 0; i < 2; ++i) u = u / (1.0 + std::sqrt(1.0 + u * u));
    const double u2 = u * u;
    double sum = 0.0;
    for (int n = 19; n >= 3; n -= 2) sum = u2 * ((n % 4 == 1 ? 1.0 : -1.0) / n + sum);
    return base + 4.0 * (u + u * sum);
}

}  // namespace

float PortableSin(float x) {
    if (!std::isfinite(x)) return x - x;
    if (x == 0.0f) return x;  // keeps the sign of a zero
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
        case 0: return static_cast<float>(SinNear(r));
        case 1: return static_cast<float>(CosNear(r));
        case 2: return static_cast<float>(-SinNear(r));
        default: return static_cast<float>(-CosNear(r));
    }
}

float PortableCos(float x) {
    if (!std::isfinite(x)) return x - x;
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
        case 0: return static_cast<float>(CosNear(r));
        case 1: return static_cast<float>(-SinNear(r));
        case 2: return static_cast<float>(-CosNear(r));
        default: return static_cast<float>(SinNear(r));
    }
}

float PortableAtan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double dx = x, dy = y;
    double angle = 0.0;
    if (dy == 0.0) {
        angle = std::signbit(dx) ? kPi : 0.0;
    } else if (dx == 0.0) {
        angle = kHalfPi;
    } else if (std::isinf(dx)) {
        if (std::isinf(dy)) angle = dx > 0.0 ? kQuarterPi : 3.0 * kQuarterPi;
        else angle = dx > 0.0 ? 0.0 : kPi;
    } else if (std::isinf(dy)) {
        angle = kHalfPi;
    } else {
        const double ax = std::fabs(dx), ay = std::fabs(dy);
        angle = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
        if (dx < 0.0) angle = kPi - angle;
    }
    // The sign of y, zeros included.
    return static_cast<float>(std::signbit(dy) ? -angle : angle);
}
