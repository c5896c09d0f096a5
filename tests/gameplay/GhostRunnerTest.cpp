#include "gameplay/GhostRunner.h"

#include <gtest/gtest.h>

namespace {

// The player's time at a turnstile against the ghost's: ahead shows a minus, behind a plus,
// in hundredths rounded to the nearest.
TEST(GhostRunner, SplitTextShowsTheDifferenceInHundredths) {
    struct Case {
        float player, ghost;
        const char* text;
    };
    const Case cases[] = {
        {9.00f, 9.42f, "-0.42"},  {12.10f, 11.00f, "+1.10"}, {5.0f, 5.0f, "0.00"},
        {5.004f, 5.0f, "0.00"},   {5.0f, 5.006f, "-0.01"},   {75.25f, 10.0f, "+65.25"},
        {0.0f, 0.05f, "-0.05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GhostRunner::SplitText(c.player, c.ghost), c.text) << c.player << " against " << c.ghost;
    }
}

}  // namespace
