// The skater's movement with the tuning of the real player archetype, on small fixture maps.
#include <cmath>

#include "PlayerTestRig.h"

namespace {

using namespace player_rig;
using Controller = BehaviorPlayerController;

// Speeds here are in map units a second. The limit serves twice: as the base for the settled
// running speed, and as the mark below which the speed left over from a rail counts as normal
// again.
constexpr float kGroundLimit = 1250.0f;
// Friction for one frame: 1800 a second over 1/60 s is 30. The expectations built on it hold only
// for a step of 1/60 s.
constexpr float kFrictionStep = 1800.0f / 60.0f;


// A ledge fourteen tiles long over a floor.
const std::vector<std::string> kLedge = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..P...........................",
    "##############................",
    "..............................",
    "..............................",
    "##############################",
};

// A floor ending at a wall that reaches the top of the map.
const std::vector<std::string> kWall = {
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "..........P...##",
    "..............##",
    "..............##",
    "..............##",
    "..............##",
    "################",
};

// A floor with a long rail one tile above it.
const std::vector<std::string> kRail = {
    "........................................",
    "........................................",
    "........................................",
    "..P.....................................",
    ".....-----------------..................",
    "########################################",
};

using PlayerGround = PlayerSim;

// No key is pressed in any of the 120 frames. Each record from frame 40 on is compared with the
// one at frame 40 instead of its neighbour, so a slow drift adds up and fails too.
TEST_F(PlayerGround, StandingOnFlatGroundStaysPut) {
    Run(kLedge, "120\n", 120);
    const Frame& settled = frames[static_cast<size_t>(Record(40))];
    for (size_t i = static_cast<size_t>(Record(40)); i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].moveMode, Controller::Grounded) << "frame " << i;
        EXPECT_EQ(frames[i].vx, 0.0f);
        EXPECT_NEAR(frames[i].x, settled.x, kEps);
        EXPECT_NEAR(frames[i].y, settled.y, kEps);
    }
    EXPECT_EQ(frames.back().animState, Controller::Idle);
}

// D is down in frames 31 to 65 and nothing is held from 66 to 115. The release needs most of those
// 50 frames: 1220 falls by 30 a frame to 20 in frame 105, then to 0 in 106.
TEST_F(PlayerGround, HoldingDReachesAndKeepsTheGroundLimitAndLettingGoSlowsByFriction) {
    Run(kLedge, "30\n35 D\n50\n", 115);
    const int firstPress = Record(31);
    // The limit clamps before friction takes its share, so a held key settles one friction
    // step below it.
    const float held = kGroundLimit - kFrictionStep;
    const int atLimit = First(firstPress, [&](const Frame& f) { return f.vx >= held - kEps; });
    // Stops here if the speed was never reached, since the loop below starts from this index.
    ASSERT_GE(atLimit, 0);
    EXPECT_LT((atLimit - firstPress) * dt, 0.5f) << "the limit comes in well under a second";
    for (int i = atLimit; i < Record(66); ++i) EXPECT_NEAR(frames[static_cast<size_t>(i)].vx, held, kEps) << i;
    // Let go: friction takes its share each frame, and 35 or less snaps to 0.
    for (int i = Record(66); i + 1 < static_cast<int>(frames.size()); ++i) {
        const float before = frames[static_cast<size_t>(i)].vx;
        const float after = frames[static_cast<size_t>(i + 1)].vx;
        // Example: 50 is above 35 and becomes 20; 20 is not, so the next frame gives 0 instead of
        // a negative speed.
        const float expected = before > 35.0f ? std::max(before - kFrictionStep, 0.0f) : 0.0f;
        EXPECT_NEAR(after, expected, kEps) << "frame " << i;
    }
    EXPECT_EQ(frames.back().vx, 0.0f);
    EXPECT_EQ(frames.back().moveMode, Controller::Grounded);
}

using PlayerJump = PlayerSim;

// W is down in frames 31 to 36, so 37 is the first frame without it. oldVy there is compared with
// vy of frame 36, the speed carried into the release.
TEST_F(PlayerJump, LeavesAtTheTakeOffSpeedAndReleasingWhileRisingHalvesIt) {
    Run(kLedge, "30\n6 W\n50\n", 86);
    const Frame& takeOff = frames[static_cast<size_t>(Record(31))];
    EXPECT_EQ(takeOff.moveMode, Controller::Airborne);
    EXPECT_NEAR(takeOff.oldVy, kTakeOff, kEps);
    const Frame& rising = frames[static_cast<size_t>(Record(36))];
    const Frame& released = frames[static_cast<size_t>(Record(37))];
    // The halving applies to a rising skater only, so the frame before the release must still be
    // moving up.
    ASSERT_GT(rising.vy, 0.0f);
    EXPECT_NEAR(released.oldVy, rising.vy * 0.5f, kEps);
}

// W stays down for 40 frames so that no early release cuts the jump short. With tiles of 128
// units, two tiles are the 256 of the lower bound.
TEST_F(PlayerJump, ClearsAboutTwoTilesAndLandsOnlyWithASnapOfTwentyOrMore) {
    Run(kLedge, "30\n40 W\n30\n", 101);
    float top = -1e9f;
    for (const Frame& f : frames) top = std::max(top, f.y);
    const float rise = top - frames[static_cast<size_t>(Record(30))].y;
    EXPECT_GT(rise, 256.0f);
    EXPECT_LT(rise, 330.0f);
    // The search starts after the take-off in frame 31, so the ground the jump left from is not
    // taken for the landing.
    const int landed = First(Record(32), [](const Frame& f) { return f.moveMode == Controller::Grounded; });
    ASSERT_GT(landed, 0);
    EXPECT_GE(std::fabs(frames[static_cast<size_t>(landed)].snapCorrection), 20.0f);
    for (int i = Record(32); i < landed; ++i) {
        const Frame& f = frames[static_cast<size_t>(i)];
        // A snap hit alone does not land the skater: while it is not rising, each hit before the
        // landing must have a correction below 20. Rising frames are left out.
        if (f.snapHit && f.vy <= 0.0f) {
            EXPECT_LT(std::fabs(f.snapCorrection), 20.0f) << i;
        }
    }
}

// Walking off the ledge, then pressing W a number of frames later.
struct CoyoteCase {
    // Counted from the first airborne frame to the frame in which W goes down.
    int framesAfterLeaving;
    bool jumps;
};

// The first run only finds the frame in which the skater leaves the ledge; each case then replays
// the same run with W added. This works because equal input gives equal frames. The cases place
// the end of the window between 6 and 9 frames.
TEST_F(PlayerJump, CoyoteTimeJumpsAtFullSpeedLaterOnlyBuffers) {
    Run(kLedge, "30\n120 D\n", 150);
    const int left = First(Record(31), [](const Frame& f) { return f.moveMode == Controller::Airborne; });
    ASSERT_GT(left, 0);
    // left is an index into the records; adding 2 gives the script frame that Record turns back
    // into that index.
    const int leftFrame = left + 2;
    for (const CoyoteCase c : {CoyoteCase{3, true}, CoyoteCase{6, true}, CoyoteCase{9, false}}) {
        const int press = leftFrame + c.framesAfterLeaving;
        // The D line ends one frame before the press. For a press in frame 80 it lasts 49 frames,
        // 31 to 79, and W joins in frame 80.
        const std::string script = "30\n" + std::to_string(press - 31) + " D\n1 D W\n20 D\n";
        Run(kLedge, script, press + 5);
        const Frame& f = frames[static_cast<size_t>(Record(press))];
        if (c.jumps) {
            EXPECT_NEAR(f.oldVy, kTakeOff, kEps) << c.framesAfterLeaving;
        } else {
            EXPECT_LT(f.oldVy, 0.0f) << c.framesAfterLeaving;
            EXPECT_TRUE(f.jumpBuffered) << c.framesAfterLeaving;
        }
    }
}

struct BufferCase {
    int framesBeforeLanding;
    bool jumps;
};

// A one-frame tap of W gives a short hop whose landing frame is measured first. The replays press
// W again before that landing and keep it down to the end of the run, so the late case also shows
// that a held key whose buffer has run out does not jump.
TEST_F(PlayerJump, AJumpPressedShortlyBeforeLandingFiresOnTheFirstGroundKey) {
    Run(kLedge, "30\n1 W\n80\n", 111);
    const int landed = First(Record(33), [](const Frame& f) { return f.moveMode == Controller::Grounded; });
    ASSERT_GT(landed, 0);
    const int landFrame = landed + 2;
    for (const BufferCase c : {BufferCase{4, true}, BufferCase{8, false}}) {
        const int press = landFrame - c.framesBeforeLanding;
        // Frames 1 to 31 hold the wait and the tap, so a pause of press - 32 frames ends just
        // before the second press.
        const std::string script = "30\n1 W\n" + std::to_string(press - 32) + "\n20 W\n";
        Run(kLedge, script, landFrame + 6);
        // The second press must not move the landing, or the frame checked next would be the wrong
        // one.
        ASSERT_EQ(frames[static_cast<size_t>(Record(landFrame))].moveMode, Controller::Grounded);
        const Frame& next = frames[static_cast<size_t>(Record(landFrame + 1))];
        if (c.jumps) {
            EXPECT_EQ(next.moveMode, Controller::Airborne) << c.framesBeforeLanding;
            EXPECT_NEAR(next.oldVy, kTakeOff, kEps) << c.framesBeforeLanding;
        } else {
            EXPECT_EQ(next.moveMode, Controller::Grounded) << c.framesBeforeLanding;
        }
    }
}

using PlayerWall = PlayerSim;

// D stays down for 150 frames, so a boost that could repeat would be counted more than once.
TEST_F(PlayerWall, RunningIntoAWallBoostsUpwardOnce) {
    Run(kWall, "30\n150 D\n", 180);
    int boosts = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const Frame& before = frames[i - 1];
        const Frame& f = frames[i];
        // Only the change from not rising to rising counts, so one boost lasting many frames is
        // counted once. A speed of 1000 in the frame before gives an expected boost of 750.
        if (f.oldVy > 0.0f && before.vy <= 0.0f) {
            ++boosts;
            EXPECT_NEAR(f.oldVy, std::fabs(before.oldVx) * 0.75f, 0.5f);
            EXPECT_TRUE(f.wallBoostUsed);
        }
    }
    EXPECT_EQ(boosts, 1);
    EXPECT_EQ(frames.back().wallSide, Controller::WallRight);
}

TEST_F(PlayerWall, SlidingDownIsCappedWhileAKeyPointsIntoTheWall) {
    // Dropped beside the wall from high up, holding D into it.
    const std::vector<std::string> high = {
        "...........##", "........P..##", "...........##", "...........##", "...........##", "...........##",
        "...........##", "...........##", "...........##", "...........##", "...........##", "...........##",
        "...........##", "...........##", "#############",
    };
    Run(high, "10\n100 D\n", 110);
    bool slidAtLimit = false;
    int sliding = 0;
    for (const Frame& f : frames) {
        // The cap comes with the key events after the wall was first touched.
        const bool wasOnWall = &f != &frames.front() && (&f - 1)->onWall;
        // Leaves only frames that fall along the wall with contact already in the record before;
        // the front record has none before it and is skipped.
        if (!f.onWall || !wasOnWall || f.moveMode != Controller::Airborne || f.oldVy >= 0.0f) continue;
        ++sliding;
        EXPECT_GE(f.oldVy, -700.0f - kEps);
        if (f.oldVy <= -699.9f) slidAtLimit = true;
    }
    // Without these two checks the test would pass even if the skater never slid or never got as
    // fast as the cap.
    EXPECT_GT(sliding, 10);
    EXPECT_TRUE(slidAtLimit);
}

// Ten free frames and 50 with D bring the skater to the wall by frame 60; W joins in frame 61 for
// one frame. The wall is on the right, so the jump goes left with a negative speed and scale.
TEST_F(PlayerWall, AWallJumpLeavesAwayFromTheWallAndLocksTheKeys) {
    const std::vector<std::string> high = {
        "...........##", "........P..##", "...........##", "...........##", "...........##", "...........##",
        "...........##", "...........##", "...........##", "...........##", "...........##", "...........##",
        "...........##", "...........##", "#############",
    };
    Run(high, "10\n50 D\n1 D W\n60 D\n", 121);
    const Frame& jump = frames[static_cast<size_t>(Record(61))];
    ASSERT_TRUE(frames[static_cast<size_t>(Record(60))].onWall);
    EXPECT_NEAR(jump.oldVx, -1250.0f, kEps);
    EXPECT_NEAR(jump.oldVy, 1000.0f, kEps);
    EXPECT_LT(jump.scaleX, 0.0f);
    EXPECT_EQ(jump.animState, Controller::WallJump);
    // D stays held, yet nothing is dispatched for 0.3 s: the speed stays as the jump left it.
    int locked = 0;
    for (int i = Record(62); i < static_cast<int>(frames.size()); ++i) {
        // The exact comparison is meant: any key handling or friction would change the value and
        // end the count. At 1/60 s a frame, 0.3 s is 18 frames, and one more or less is accepted.
        if (frames[static_cast<size_t>(i)].oldVx != -1250.0f) break;
        ++locked;
    }
    EXPECT_GE(locked * dt, 0.3f - dt);
    EXPECT_LE(locked * dt, 0.3f + dt);
}

using PlayerRail = PlayerSim;

// D runs from frame 31, W jumps in 41, and S is held with D from 50 to 89. From 90 on no key is
// down.
TEST_F(PlayerRail, HoldingSCatchesTheRailReleasingDropsThroughAndTheOverspeedFades) {
    Run(kRail, "30\n10 D\n1 D W\n8 D\n40 D S\n60\n", 150);
    const int onRail = First(Record(42), [](const Frame& f) { return f.onRail; });
    ASSERT_GT(onRail, 0);
    for (int i = onRail + 1; i < Record(89); ++i) {
        const Frame& f = frames[static_cast<size_t>(i)];
        ASSERT_TRUE(f.onRail) << i;
        // The rail speed is above the ground limit of 1250 and stays exact, so neither the limit
        // nor friction acts on the rail.
        EXPECT_EQ(f.vx, 1750.0f) << i;
        EXPECT_TRUE(f.overspeed);
        EXPECT_EQ(f.directionLock, Controller::LockRight);
    }
    // S let go in frame 90: the rail no longer holds.
    const int dropped = First(Record(90), [](const Frame& f) { return f.moveMode == Controller::Airborne; });
    ASSERT_GE(dropped, Record(90));
    EXPECT_LE(dropped, Record(91));
    EXPECT_FALSE(frames[static_cast<size_t>(dropped)].railLatch);
    const int below = First(dropped, [](const Frame& f) { return f.moveMode == Controller::Grounded; });
    ASSERT_GT(below, dropped);
    // A drop of more than half a tile shows that the skater landed on the floor and was not caught
    // by the rail again.
    EXPECT_LT(frames[static_cast<size_t>(below)].y, frames[static_cast<size_t>(dropped)].y - 64.0f);
    // Above the ground limit the over-speed holds; at the limit it ends and the lock goes.
    const int slowed = First(dropped, [](const Frame& f) { return std::fabs(f.vx) <= kGroundLimit; });
    // From 1750, 17 friction steps of 30 are needed to get to the limit or below: 16 leave 1270,
    // 17 leave 1240.
    ASSERT_GT(slowed, dropped);
    for (int i = dropped; i <= slowed; ++i) EXPECT_TRUE(frames[static_cast<size_t>(i)].overspeed) << i;
    // Friction brings it down after this frame's check; the next frame's check ends it.
    EXPECT_FALSE(frames[static_cast<size_t>(slowed + 1)].overspeed);
    EXPECT_EQ(frames[static_cast<size_t>(slowed + 1)].directionLock, Controller::NoLock);
}

}  // namespace
