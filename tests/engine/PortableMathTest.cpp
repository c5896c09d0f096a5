#include "engine/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

// Floats in order as integers: the distance between two is the number of floats between them.
int64_t OrderedBits(float f) {
    const int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7fffffff) : bits;
}

int64_t UlpsApart(float a, float b) { return std::llabs(OrderedBits(a) - OrderedBits(b)); }

struct MathRange {
    const char* what;
    float lo, hi;
};

const MathRange kMathRanges[] = {
    {"tiny", -1e-6f, 1e-6f},
    {"the first octant", -0.7853982f, 0.7853982f},
    {"a turn either way", -6.2831855f, 6.2831855f},
    {"the game's angles and times", -100.0f, 100.0f},
    {"long level clocks", -1e4f, 1e4f},
    {"far out", -1e6f, 1e6f},
};

// Against the C library in double, rounded to float: the two may differ only in the last bit
// where the exact value lies close to half way, and nearly every result is the same.
TEST(PortableMath, SineAndCosineStayWithinALastPlaceOfTheLibrarysOverEachRange) {
    std::mt19937 random(20270105);
    for (const MathRange& range : kMathRanges) {
        std::uniform_real_distribution<float> value(range.lo, range.hi);
        int different = 0;
        const int count = 40000;
        for (int i = 0; i < count; ++i) {
            const float x = value(random);
            const float sine = static_cast<float>(std::sin(static_cast<double>(x)));
            const float cosine = static_cast<float>(std::cos(static_cast<double>(x)));
            ASSERT_LE(UlpsApart(PortableSin(x), sine), 1) << range.what << ": sin " << x;
            ASSERT_LE(UlpsApart(PortableCos(x), cosine), 1) << range.what << ": cos " << x;
            different += (PortableSin(x) != sine) + (PortableCos(x) != cosine);
        }
        EXPECT_LT(different, count / 500) << range.what;
    }
}

TEST(PortableMath, ArcTangentStaysWithinALastPlaceOfTheLibrarysInEveryQuadrant) {
    std::mt19937 random(20270106);
    struct Case {
        const char* what;
        float scale;  // of both coordinates
        float ratio;  // how far y's scale is from x's
    };
    const Case cases[] = {
        {"level coordinates", 5000.0f, 1.0f},
        {"short segments", 1.0f, 1.0f},
        {"nearly flat", 1000.0f, 1e-4f},
        {"nearly upright", 1e-3f, 1e4f},
        {"huge", 1e30f, 1.0f},
        {"tiny", 1e-30f, 1.0f},
    };
    for (const Case& c : cases) {
        std::uniform_real_distribution<float> value(-c.scale, c.scale);
        int different = 0;
        const int count = 40000;
        for (int i = 0; i < count; ++i) {
            const float x = value(random), y = value(random) * c.ratio;
            const float expected = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
            ASSERT_LE(UlpsApart(PortableAtan2(y, x), expected), 1) << c.what << ": atan2(" << y << ", " << x << ")";
            different += PortableAtan2(y, x) != expected;
        }
        EXPECT_LT(different, count / 500) << c.what;
    }
}

// The C standard's answers, to the bit (the sign of each zero included).
TEST(PortableMath, ZerosInfinitiesAndNaNGiveTheLibrarysAnswers) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 3.5f, -1e-40f, inf, -inf, nan};
    for (float y : values) {
        for (float x : values) {
            const float expected = std::atan2(y, x), got = PortableAtan2(y, x);
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(got)) << "atan2(" << y << ", " << x << ")";
            } else if (!std::isfinite(y) || !std::isfinite(x) || y == 0.0f || x == 0.0f) {
                EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected))
                    << "atan2(" << y << ", " << x << ") = " << got << ", not " << expected;
            }
        }
        if (std::isfinite(y) && (y == 0.0f || std::fabs(y) < 1e-30f)) {
            EXPECT_EQ(std::bit_cast<uint32_t>(PortableSin(y)), std::bit_cast<uint32_t>(std::sin(y))) << "sin " << y;
            EXPECT_EQ(PortableCos(y), 1.0f) << "cos " << y;
        }
        if (!std::isfinite(y)) {
            EXPECT_TRUE(std::isnan(PortableSin(y))) << "sin " << y;
            EXPECT_TRUE(std::isnan(PortableCos(y))) << "cos " << y;
        }
    }
}

// Line segments compare their angles in degrees with == (a 45-degree slope, a wall): the
// nearest floats of the exact angles, as any correctly rounded arc tangent gives.
TEST(PortableMath, TheTileGridsAnglesComeOutAsExactDegrees) {
    struct Case {
        float dy, dx, degrees;
    };
    const Case cases[] = {{128, 128, 45}, {-128, 128, -45}, {128, -128, 135}, {-128, -128, -135}, {0, 128, 0},
                          {0, -128, 180}, {864, 0, 90},     {-864, 0, -90},   {384, 384, 45}};
    for (const Case& c : cases) {
        const float angle = PortableAtan2(c.dy, c.dx);
        EXPECT_EQ(angle * 180.0f / 3.1415927f, c.degrees) << c.dy << ", " << c.dx;
    }
    EXPECT_EQ(PortableAtan2(1.0f, 1.0f), std::numbers::pi_v<float> / 4);
    EXPECT_EQ(PortableAtan2(1.0f, 0.0f), std::numbers::pi_v<float> / 2);
    EXPECT_EQ(PortableAtan2(0.0f, -1.0f), std::numbers::pi_v<float>);
    EXPECT_EQ(PortableSin(std::numbers::pi_v<float> / 2), 1.0f);
    EXPECT_EQ(PortableCos(0.0f), 1.0f);
}

// The simulation also takes square roots of floats from the C library: IEEE 754 asks them to be
// correctly rounded, checked exactly (a float and half its last place squared fit in a double).
TEST(PortableMath, TheLibrarysFloatSquareRootIsCorrectlyRounded) {
    std::mt19937 random(20270107);
    std::uniform_int_distribution<uint32_t> bits(0, 0x7f7fffffu);  // every finite positive float
    for (int i = 0; i < 200000; ++i) {
        const float x = std::bit_cast<float>(bits(random));
        const float root = std::sqrt(x);
        const double halfUlp = (static_cast<double>(std::nextafter(root, INFINITY)) - root) / 2.0;
        const double below = root - halfUlp, above = root + halfUlp;
        ASSERT_LE(below * below, static_cast<double>(x)) << x;
        ASSERT_GE(above * above, static_cast<double>(x)) << x;
    }
}

// Where positions are worked out, no transcendental function of the C library is called: each
// system's rounds its own way. (Drawing, sound and the skeleton runtime may use them.)
TEST(PortableMath, TheSimulationsFoldersCallNoLibraryTranscendentals) {
    static const std::regex call(
        R"(\bstd::(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot)f?\s*\()");
    const std::filesystem::path source = std::filesystem::path(TARNWICK_SOURCE_DIR) / "Source";
    std::vector<std::string> found;
    for (const char* folder : {"physics", "gameplay", "objects", "scenes"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                if (std::regex_search(line, call))
                    found.push_back(entry.path().filename().string() + ":" + std::to_string(number));
            }
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
