// The same input gives the same run at every display rate: the game runs in ticks of its own,
// scripts with a step play on the game's time, and drawing only shows where things are.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "PlayerTestRig.h"
#include "engine/Engine.h"

namespace {

using namespace player_rig;

struct DisplayRate {
    const char* name;
    float dt;                     // a fixed display step, or 0 with a sequence
    std::vector<float> sequence;  // uneven steps, repeating
};

const DisplayRate kDisplayRates[] = {
    {"30 Hz", 1.0f / 30.0f, {}},
    {"60 Hz", 1.0f / 60.0f, {}},
    {"144 Hz", 1.0f / 144.0f, {}},
    {"240 Hz", 1.0f / 240.0f, {}},
    {"uneven", 0.0f, {0.004f, 0.021f, 0.0125f, 0.0333f, 0.007f, 0.0167f}},
};

// Display frames that cover `seconds` of play at that rate, and a few more.
int DisplayFramesFor(const DisplayRate& rate, double seconds) {
    const double step = rate.sequence.empty()
                            ? static_cast<double>(rate.dt)
                            : std::accumulate(rate.sequence.begin(), rate.sequence.end(), 0.0) /
                                  static_cast<double>(rate.sequence.size());
    return static_cast<int>(std::ceil(seconds / step)) + 4;
}

// A floor with a four-tile gap, and a wall of a shaft to jump off.
const std::vector<std::string> kRateFloor = {
    "..............................", "..............................", "..............................",
    "..P...........................", "##############################",
};
const std::vector<std::string> kRateGap = {
    "........................................", "........................................",
    "........................................", "..P.....................................",
    "##########....##########################",
};
const std::vector<std::string> kRateWall = {
    "...........##", "........P..##", "...........##", "...........##", "...........##",
    "...........##", "...........##", "...........##", "...........##", "...........##",
    "...........##", "...........##", "...........##", "...........##", "#############",
};

float Apex(const std::vector<Frame>& run) {
    float top = -1e9f;
    for (const Frame& f : run) top = std::max(top, f.y);
    return top;
}

using DisplayRateRun = PlayerSim;

TEST_F(DisplayRateRun, JumpsReachTheSameHeightsAndPlacesAtEveryDisplayRate) {
    const struct {
        const char* what;
        const std::vector<std::string>& map;
        const char* script;
        double seconds;
    } moves[] = {
        {"standing, W held half a second", kRateFloor, "step 1/60\n30\n30 W\n60\n", 2.0},
        {"a run and a jump across a gap", kRateGap, "step 1/60\n20\n42 D\n20 D W\n60 D\n", 2.5},
        {"a wall jump", kRateWall, "step 1/60\n10\n50 D\n1 D W\n60 D\n", 2.2},
    };
    for (const auto& move : moves) {
        std::vector<Frame> reference;
        for (const DisplayRate& rate : kDisplayRates) {
            Run(move.map, move.script, DisplayFramesFor(rate, move.seconds), "", rate.dt, rate.sequence);
            if (HasFatalFailure()) return;
            std::printf("[ apex     ] %s at %s: %.3f\n", move.what, rate.name, static_cast<double>(Apex(ticks)));
            if (reference.empty()) {
                reference = ticks;
                continue;
            }
            // The same ticks in the same places, so the same apex, to the hundredth.
            ASSERT_GE(ticks.size(), static_cast<size_t>(move.seconds * 60.0) - 2) << move.what << " at " << rate.name;
            const size_t common = std::min(ticks.size(), reference.size());
            EXPECT_NEAR(Apex(ticks), Apex(reference), 0.01f) << move.what << " at " << rate.name;
            for (size_t i = 0; i < common; ++i) {
                ASSERT_NEAR(ticks[i].x, reference[i].x, 0.01f) << move.what << " at " << rate.name << ", tick " << i;
                ASSERT_NEAR(ticks[i].y, reference[i].y, 0.01f) << move.what << " at " << rate.name << ", tick " << i;
            }
        }
    }
    // What the moves are for: over the gap onto the far floor, away from the wall after it.
    Run(kRateGap, moves[1].script, 200);
    EXPECT_GT(ticks.back().x, 14.0f * 128.0f) << "across the gap";
    EXPECT_EQ(ticks.back().moveMode, BehaviorPlayerController::Grounded);
    Run(kRateWall, moves[2].script, 140);
    EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [](const Frame& f) { return f.animState == BehaviorPlayerController::WallJump; }));
}

// A W tap whose press and release fall inside one display frame is a short hop: the same as a
// press held for a single tick, well under a held jump.
TEST_F(DisplayRateRun, AWTapInsideOneFrameGivesTheShortHop) {
    Run(kRateFloor, "step 1/60\n60\n1 W\n90\n", 160);
    const float singleTick = Apex(ticks);
    Run(kRateFloor, "step 1/60\n60\n40 W\n50\n", 160);
    const float held = Apex(ticks);
    const float floorY = ticks.front().y;
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 240.0f}) {
        const int frames = static_cast<int>(std::lround(2.6 / static_cast<double>(dt)));
        const int waitFrames = static_cast<int>(std::lround(1.0 / static_cast<double>(dt)));
        // Frames, not game time: the tap is recorded at the start of one display frame.
        Run(kRateFloor, std::to_string(waitFrames) + "\n1 tap W\n" + std::to_string(frames) + "\n", frames);
        const float tapped = Apex(ticks);
        EXPECT_GT(tapped, floorY + 20.0f) << "it jumps, at step " << dt;
        EXPECT_NEAR(tapped, singleTick, 0.01f) << "a one-tick press, at step " << dt;
        EXPECT_LT(tapped - floorY, 0.6f * (held - floorY)) << "a short hop, at step " << dt;
    }
    std::printf("[ feel     ] short hop %.2f, full jump %.2f above the floor\n", static_cast<double>(singleTick - floorY),
                static_cast<double>(held - floorY));
}

}  // namespace
