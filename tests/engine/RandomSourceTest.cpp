/*
 * Checks that random draws can be repeated from a seed and stay in range. RandomSource::For
 * returns the same shared source each time it is asked for a purpose, so seeding one changes state
 * that outlives the test. The range test uses a source of its own instead.
 */
#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Purpose = RandomSource::Purpose;

// Returns consecutive Unit draws, so that comparing two results compares a sequence and not one
// lucky value.
std::vector<float> Draws(RandomSource& source, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(source.Unit());
    return out;
}

TEST(RandomSourceTest, ASeedRepeatsItsPurposeOnlyAndLeavesTheOthersAlone) {
    RandomSource& sound = RandomSource::For(Purpose::SoundVariation);
    RandomSource& particles = RandomSource::For(Purpose::Particles);
    EXPECT_NE(&sound, &particles);
    EXPECT_EQ(&sound, &RandomSource::For(Purpose::SoundVariation));
    for (unsigned seed : {0u, 1u, 12345u}) {
        sound.Seed(seed);
        const std::vector<float> first = Draws(sound, 8);
        sound.Seed(seed);
        particles.Unit();  // a draw of another purpose in between changes nothing here
        EXPECT_EQ(Draws(sound, 8), first) << "seed " << seed;
    }
    sound.Seed(5u);
    particles.Seed(5u);
    EXPECT_EQ(Draws(sound, 4), Draws(particles, 4)) << "the same seed, the same draws";
}

TEST(RandomSourceTest, DrawsStayInsideTheirRanges) {
    RandomSource source;
    source.Seed(99u);
    // A count of 1 or less, negative ones included, leaves 0 as the sole answer; 7 gives 0 to 6.
    const struct {
        int count;
        int low, high;  // inclusive
    } cases[] = {{-3, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {7, 0, 6}};
    for (const auto& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const int v = source.Below(c.count);
            ASSERT_GE(v, c.low) << c.count;
            ASSERT_LE(v, c.high) << c.count;
        }
    }
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 2000; ++i) {
        const float unit = source.Unit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const float spread = source.Spread();
        ASSERT_GE(spread, -1.0f);
        ASSERT_LT(spread, 1.0f);
        lowest = std::min(lowest, spread);
        highest = std::max(highest, spread);
    }
    // The seed is fixed, so the 2000 draws repeat from run to run and this cannot fail by chance
    // now and then.
    EXPECT_LT(lowest, -0.9f) << "both ends are reached";
    EXPECT_GT(highest, 0.9f);
}

}  // namespace
