/*
 * Feeds frame times to a FramePacer and checks the wait it returns. With vsync on, 30 quick frames
 * in a row show that the display is not holding them back, and from then on each wait fills the
 * frame up to the monitor's period.
 */
#include "engine/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frames of `seconds` each, in runs: how long the pacer makes the last frame of each run wait.
struct PacerRun {
    int frames;
    double seconds;
    double lastWait;
    bool limiting;
};

TEST(FramePacerTest, OnlyADriverThatIgnoresVsyncIsPacedAndThenToTheMonitorsRate) {
    const struct {
        const char* what;
        bool vsync;
        int hertz;
        // In the second row frame 30 is the first to wait: 16.67 ms less 1 ms, then 12.67 ms for
        // frames of 4 ms. The third row has 41 frames but no 30 quick ones in a row.
        std::vector<PacerRun> runs;
    } cases[] = {
        {"frames held by the display are left alone", true, 60, {{200, 1.0 / 60.0, 0.0, false}}},
        {"a refused interval is found and paced to 60 Hz", true, 60,
         {{29, 0.001, 0.0, false}, {1, 0.001, 1.0 / 60.0 - 0.001, true}, {5, 0.004, 1.0 / 60.0 - 0.004, true}}},
        {"a slow frame in between starts the count again", true, 144,
         {{20, 0.001, 0.0, false}, {1, 0.02, 0.0, false}, {20, 0.001, 0.0, false}}},
        {"an unknown rate paces to 240 Hz", true, 0, {{30, 0.001, 1.0 / 240.0 - 0.001, true}}},
        {"vsync off runs free", false, 60, {{100, 0.001, 0.0, false}}},
    };
    for (const auto& c : cases) {
        // One pacer serves all runs of a case, so the count of quick frames carries over from run
        // to run.
        FramePacer pacer;
        pacer.SetRefreshRate(c.hertz);
        pacer.SetVSync(c.vsync);
        for (const PacerRun& run : c.runs) {
            double wait = -1.0;
            for (int i = 0; i < run.frames; ++i) wait = pacer.Observe(run.seconds);
            EXPECT_NEAR(wait, run.lastWait, 1e-9) << c.what;
            EXPECT_EQ(pacer.Limiting(), run.limiting) << c.what;
        }
    }
}

TEST(FramePacerTest, TurningVsyncOffAndOnAgainForgetsThePacing) {
    FramePacer pacer;
    pacer.SetRefreshRate(60);
    // SetVSync has not been called yet, so this relies on a new pacer taking vsync as on.
    for (int i = 0; i < 40; ++i) pacer.Observe(0.001);
    ASSERT_TRUE(pacer.Limiting());
    pacer.SetVSync(false);
    EXPECT_EQ(pacer.Observe(0.001), 0.0);
    pacer.SetVSync(true);
    EXPECT_FALSE(pacer.Limiting());
    EXPECT_EQ(pacer.Observe(0.001), 0.0) << "it has to find the refusal again";
}

}  // namespace
