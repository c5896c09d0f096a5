#include "engine/FusedMultiplyAdd.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// Exact results worked out by hand: a separate multiply and add would round the product first.
TEST(FusedMultiplyAdd, RoundsOnceToTheNearestFloat) {
    const float p12 = std::ldexp(1.0f, -12), p23 = std::ldexp(1.0f, -23), p24 = std::ldexp(1.0f, -24);
    struct Case {
        const char* what;
        float a, b, c, expected;
    };
    const Case cases[] = {
        // (1 + 2^-12)^2 - 1 = 2^-11 + 2^-24: exact, though the product alone loses its 2^-24.
        {"cancellation keeps the product's low bits", 1 + p12, 1 + p12, -1.0f, std::ldexp(1.0f, -11) + p24},
        // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24 lies half way between two floats: ties go to even.
        {"an exact tie goes to the even float", 1 + p12, 1 + p12, 0.0f, 1 + std::ldexp(1.0f, -11)},
        // A hair above that tie rounds up, though the hair is far below the result's last bit.
        {"just above a tie rounds up", 1 + p12, 1 + p12, std::ldexp(1.0f, -60), 1 + std::ldexp(1.0f, -11) + p23},
        {"just below a tie rounds down", 1 + p12, 1 + p12, -std::ldexp(1.0f, -60), 1 + std::ldexp(1.0f, -11)},
        {"the same below zero", -(1 + p12), 1 + p12, std::ldexp(1.0f, -60), -(1 + std::ldexp(1.0f, -11))},
        {"plain numbers", 3.0f, 4.0f, 5.0f, 17.0f},
        {"an exact zero", 2.0f, 0.5f, -1.0f, 0.0f},
        {"overflow", 3e38f, 10.0f, 0.0f, INFINITY},
    };
    for (const Case& c : cases) {
        const float got = FusedMultiplyAdd(c.a, c.b, c.c);
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(c.expected))
            << c.what << ": got " << got << ", expected " << c.expected;
    }
}

// Against an exact reference: the double-double sum of the exact product and c, whose nearest
// float the result must be (no float lies nearer, checked with both neighbours).
TEST(FusedMultiplyAdd, NoFloatLiesNearerToTheExactValue) {
    std::mt19937 random(20270104);
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    for (int i = 0; i < 200000; ++i) {
        const float a = value(random), b = value(random) * 1e-3f;
        // Every other case nearly cancels, where a double rounding would show.
        const float c = i % 2 ? value(random) : -static_cast<float>(static_cast<double>(a) * b) + value(random) * 1e-6f;
        const float got = FusedMultiplyAdd(a, b, c);
        const long double exact = static_cast<long double>(static_cast<double>(a) * b) + static_cast<long double>(c);
        const long double distance = std::fabs(static_cast<long double>(got) - exact);
        for (const float neighbour : {std::nextafter(got, INFINITY), std::nextafter(got, -INFINITY)}) {
            ASSERT_LE(distance, std::fabs(static_cast<long double>(neighbour) - exact))
                << a << " x " << b << " + " << c << " gave " << got;
        }
    }
}

}  // namespace
