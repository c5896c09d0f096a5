// Throwing the package toward the cursor: its flight, landing, decay and return.
#include <cmath>

#include "PlayerTestRig.h"

namespace {

using namespace player_rig;

constexpr float kThrowForce = 1750.0f;
// A thrown package is followed a little more loosely than the skater.
constexpr float kThrowEps = 0.05f;


const std::vector<std::string> kFlat = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..........P...................",
    "##############################",
};

using PlayerThrow = PlayerSim;

struct ThrowCase {
    const char* name;
    std::string script;
    int throwFrame;
    bool addsRun;
};

TEST_F(PlayerThrow, FliesTowardTheCursorAndAddsTheRunOnlyWhenThrownForward) {
    const ThrowCase cases[] = {
        {"standing", "30 mouse 1300 300\n1 mouse 1300 300 lmb\n10\n", 31, false},
        {"running forward", "30\n20 D mouse 1500 350\n1 D mouse 1500 350 lmb\n10\n", 51, true},
        {"running, thrown back", "30\n20 D mouse 100 350\n1 D mouse 100 350 lmb\n10\n", 51, false},
    };
    for (const ThrowCase& c : cases) {
        Run(kFlat, c.script, c.throwFrame + 3);
        const Frame& before = frames[static_cast<size_t>(Record(c.throwFrame - 1))];
        const Frame& f = frames[static_cast<size_t>(Record(c.throwFrame))];
        ASSERT_TRUE(f.hasPackage) << c.name;
        ASSERT_FALSE(before.hasPackage) << c.name;
        EXPECT_FALSE(f.holdingPackage) << c.name;
        // The camera moves after the throw within a frame: the cursor as the throw saw it is the
        // one recorded a frame earlier.
        const float dx = before.cursorX - f.x, dy = before.cursorY - f.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float run = c.addsRun ? f.vx : 0.0f;
        EXPECT_NEAR(f.packageVx, dx / length * kThrowForce + run, kThrowEps) << c.name;
        EXPECT_NEAR(f.packageVy, dy / length * kThrowForce, kThrowEps) << c.name;
        EXPECT_NEAR(f.packageX, f.x, kThrowEps) << c.name;
        if (c.addsRun) {
            EXPECT_GT(f.vx, 0.0f) << c.name;
        }
    }
}

TEST_F(PlayerThrow, FliesStraightFirstThenLandsDecaysAfterASecondAndComesBack) {
    Run(kFlat, "30\n1 mouse 1500 250 lmb\n150\n1 mouse 1500 250 lmb\n5\n", 188);
    const int thrown = Record(31);
    // No gravity for the first 250 units of flight.
    for (int i = thrown; i < thrown + 4; ++i) {
        EXPECT_NEAR(frames[static_cast<size_t>(i)].packageVy, frames[static_cast<size_t>(thrown)].packageVy, kThrowEps);
    }
    const int landed = First(thrown, [](const Frame& f) { return f.packageLanded; });
    ASSERT_GT(landed, thrown);
    const int parked = First(landed, [](const Frame& f) { return f.packageParked; });
    ASSERT_GT(parked, landed);
    const float lying = static_cast<float>(parked - landed) * dt;
    EXPECT_GE(lying, 1.0f);
    EXPECT_LE(lying, 1.0f + 3 * dt);
    const Frame& away = frames[static_cast<size_t>(parked + 1)];
    EXPECT_EQ(away.packageX, -500.0f);
    EXPECT_EQ(away.packageY, 0.0f);
    // The decay hands the player a new package.
    EXPECT_FALSE(frames[static_cast<size_t>(parked - 1)].holdingPackage);
    EXPECT_TRUE(frames[static_cast<size_t>(parked)].holdingPackage);
    // The same package flies again.
    const Frame& again = frames[static_cast<size_t>(Record(182))];
    EXPECT_FALSE(again.holdingPackage);
    EXPECT_FALSE(again.packageParked);
    EXPECT_NEAR(again.packageX, again.x, kThrowEps);
}

}  // namespace
