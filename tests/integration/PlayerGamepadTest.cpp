// The skater on a game pad, through the driver's input files: every pad path plays the same run
// as its keys, the throw aims with the right stick (or ahead), and pads come, go and share.
#include <cmath>

#include "PlayerTestRig.h"

namespace {

using namespace player_rig;

const std::vector<std::string> kPadFloor = {
    "........................................",
    "........................................",
    "........................................",
    "..P.....................................",
    ".....-----------------..................",
    "########################################",
};

void ExpectSameSkating(const std::vector<Frame>& keys, const std::vector<Frame>& pad, const char* what) {
    ASSERT_EQ(keys.size(), pad.size()) << what;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Frame& a = keys[i];
        const Frame& b = pad[i];
        ASSERT_EQ(a.x, b.x) << what << " tick " << i;
        ASSERT_EQ(a.y, b.y) << what << " tick " << i;
        ASSERT_EQ(a.vx, b.vx) << what << " tick " << i;
        ASSERT_EQ(a.vy, b.vy) << what << " tick " << i;
        ASSERT_EQ(a.moveMode, b.moveMode) << what << " tick " << i;
        ASSERT_EQ(a.onRail, b.onRail) << what << " tick " << i;
    }
}

using PlayerGamepad = PlayerSim;

// Each pad path against the keys it stands for: the same ticks, to the bit.
TEST_F(PlayerGamepad, EveryPadPathSkatesTheSameRunAsItsKeys) {
    const struct {
        const char* what;
        const char* keys;
        const char* pad;
        bool moves, jumps, grinds;
    } cases[] = {
        {"d-pad right", "30\n35 D\n50\n", "30 connect 1\n35 button 1 dright\n50\n", true, false, false},
        {"stick left", "30\n35 A\n50\n", "30 connect 1\n35 axis 1 leftx -1\n50\n", true, false, false},
        {"stick right, just past the dead zone", "30\n35 D\n50\n",
         "30 connect 1\n35 axis 1 leftx 0.3 axis 1 lefty -0.1\n50\n", true, false, false},
        {"south jumps, held for the full jump", "30\n6 W\n50\n", "30 connect 1\n6 button 1 south\n50\n", false, true,
         false},
        {"south tapped for a hop", "30\n2 W\n50\n", "30 connect 1\n2 button 1 south\n50\n", false, true, false},
        {"left shoulder grinds", "30\n10 D\n1 D W\n8 D\n40 D S\n60\n",
         "30 connect 1\n10 button 1 dright\n1 button 1 dright button 1 south\n8 button 1 dright\n"
         "40 button 1 dright button 1 lb\n60\n",
         true, true, true},
        {"down on the stick grinds", "30\n10 D\n1 D W\n8 D\n40 D S\n60\n",
         "30 connect 1\n10 axis 1 leftx 1\n1 axis 1 leftx 1 button 1 south\n8 axis 1 leftx 1\n"
         "40 axis 1 leftx 0.7 axis 1 lefty 0.7\n60\n",
         true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run(kPadFloor, c.keys, 160);
        const std::vector<Frame> byKeys = ticks;
        Run(kPadFloor, c.pad, 160);
        ExpectSameSkating(byKeys, ticks, c.what);
        bool moved = false, jumped = false, grinded = false;
        for (const Frame& f : ticks) {
            moved = moved || std::fabs(f.vx) > 100.0f;
            jumped = jumped || f.vy > 100.0f;
            grinded = grinded || f.onRail;
        }
        EXPECT_EQ(moved, c.moves);
        EXPECT_EQ(jumped, c.jumps);
        EXPECT_EQ(grinded, c.grinds);
    }
}

// West or the right trigger throws; the right stick aims (drawing the path while it is pushed),
// and with the stick at rest the package goes ahead of the skater.
TEST_F(PlayerGamepad, TheRightStickAimsTheThrowAndAtRestItGoesAhead) {
    constexpr float kForce = 1750.0f;
    const struct {
        const char* what;
        const char* script;
        float dirX, dirY;
        bool aimsBefore;
    } cases[] = {
        {"west, stick at rest, facing right", "30 connect 1\n1 button 1 west\n10\n", 1.0f, 0.0f, false},
        {"west after turning left", "30 connect 1\n3 button 1 dleft\n20\n1 button 1 west\n10\n", -1.0f, 0.0f, false},
        {"the trigger, aimed up and right",
         "30 connect 1\n5 axis 1 rightx 0.6 axis 1 righty -0.8\n1 axis 1 rightx 0.6 axis 1 righty -0.8 axis 1 rt 1\n10\n",
         0.6f, 0.8f, true},
        {"west, aimed straight down-left",
         "30 connect 1\n5 axis 1 rightx -1\n1 axis 1 rightx -1 button 1 west\n10\n", -1.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run(kPadFloor, c.script, 80);
        const int thrown = First(0, [](const Frame& f) { return f.hasPackage; });
        ASSERT_GT(thrown, 0);
        const Frame& f = frames[static_cast<size_t>(thrown)];
        const Frame& before = frames[static_cast<size_t>(thrown - 1)];
        EXPECT_FALSE(f.holdingPackage);
        // Standing (or nearly): the run adds nothing a test cannot see in vx.
        const float run = (f.vx > 0.0f && c.dirX > 0.0f) || (f.vx < 0.0f && c.dirX < 0.0f) ? f.vx : 0.0f;
        EXPECT_NEAR(f.packageVx, c.dirX * kForce + run, 1.0f);
        EXPECT_NEAR(f.packageVy, c.dirY * kForce, 1.0f);
        EXPECT_EQ(before.aiming, c.aimsBefore);
        EXPECT_FALSE(frames[static_cast<size_t>(thrown + 1)].aiming);  // the package is gone: nothing to aim
    }
}

// A pad pulled out lets go of what it held; a pad plugged in mid-run takes over; two pads at
// once both steer the one skater.
TEST_F(PlayerGamepad, PadsComeAndGoMidRunAndTwoPadsShareTheSkater) {
    Run(kPadFloor,
        "30\n"
        "20 button 1 dright\n"             // pad 1 skates right
        "45 disconnect 1\n"                // pulled out: friction stops the skater
        "20 button 2 dright\n"             // pad 2 plugged in, skates on
        "1 button 2 dright button 1 south\n"  // pad 1 back: it jumps while pad 2 steers
        "20 button 2 dright\n"
        "20\n",
        160);
    const Frame& skating = frames[static_cast<size_t>(Record(50))];
    EXPECT_GT(skating.vx, 500.0f);
    const Frame& stopped = frames[static_cast<size_t>(Record(95))];
    EXPECT_EQ(stopped.vx, 0.0f);
    const Frame& again = frames[static_cast<size_t>(Record(115))];
    EXPECT_GT(again.vx, 500.0f);
    EXPECT_EQ(First(Record(96), [](const Frame& f) { return f.vy > 100.0f; }), Record(116));
    const int jump = Record(116);
    EXPECT_GT(frames[static_cast<size_t>(jump)].vx, 500.0f);
}

}  // namespace
