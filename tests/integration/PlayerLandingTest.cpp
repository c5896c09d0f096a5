// Landings with the real skater: the feet never end up below the floor line, in corners or at
// the start of a level.
#include <algorithm>
#include <string>
#include <vector>

#include "PlayerTestRig.h"

namespace {

using namespace player_rig;
using Controller = BehaviorPlayerController;

// A floor ending at a wall that reaches the top of the map.
const std::vector<std::string> kCorner = {
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..........P...##",
    "################",
};

// A floor with a block two tiles high.
const std::vector<std::string> kTwoTileBlock = {
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "..........##........",
    "..P.......##........",
    "####################",
};

// A pit whose right side is a wall: the skater drops in beside it.
const std::vector<std::string> kPit = {
    "..............##",
    "..............##",
    "..............##",
    "............P.##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "################",
};

// The last row of these maps spans y 64 to 192; the skater's origin stands 128 above its feet.
constexpr float kStanding = 192.0f + 128.0f;

struct CornerCase {
    const char* name;
    const std::vector<std::string>* map;
    const char* script;
    int frames;
};

using PlayerLanding = PlayerSim;

// Holding toward a wall from the ground turns the run into a small hop (the ground wall boost);
// the skater lands again and must not sink on the way.
TEST_F(PlayerLanding, ACornerLandingNeverPutsTheFeetBelowTheFloor) {
    const CornerCase cases[] = {
        {"run into a wall and keep holding", &kCorner, "40\n90 D\n", 130},
        {"jump against a wall holding toward it", &kCorner, "40\n25 D\n4 D W\n80 D\n", 149},
        {"run into a two-tile block and keep holding", &kTwoTileBlock, "40\n90 D\n", 130},
        {"drop into a corner holding toward the wall", &kPit, "120 D\n", 120},
        {"drop into a corner and press toward the wall after landing", &kPit, "60\n60 D\n", 120},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run(*c.map, c.script, c.frames);
        if (HasFatalFailure()) return;
        const float standing = kStanding;
        float lowest = standing;
        int lowestFrame = -1, sinkingFrames = 0;
        // The start has a test of its own; these cases look at the later landings.
        for (size_t i = 10; i < frames.size(); ++i) {
            if (frames[i].y < lowest) lowest = frames[i].y, lowestFrame = static_cast<int>(i);
            if (frames[i].moveMode == Controller::Airborne && frames[i].y < standing - 0.5f) ++sinkingFrames;
        }
        EXPECT_GE(lowest, standing - 0.5f) << "feet " << standing - lowest << " units below the floor at record "
                                           << lowestFrame;
        EXPECT_EQ(sinkingFrames, 0);
        // The case reached the wall at all.
        EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const Frame& f) { return f.onWall; }));
    }
}

// The start stands on the ground: the first frame the skater is updated in is already grounded,
// at standing height.
TEST_F(PlayerLanding, TheFirstUpdateAlreadyStandsOnTheGround) {
    Run(kCorner, "60\n", 60);
    const Frame& first = frames.front();
    const Frame& settled = frames.back();
    EXPECT_EQ(first.moveMode, Controller::Grounded);
    EXPECT_NEAR(settled.y, kStanding, 0.5f);
    EXPECT_NEAR(first.y, settled.y, 0.5f);
    for (const Frame& f : frames) EXPECT_GE(f.y, settled.y - 0.5f) << "record " << f.frame;
}

}  // namespace
