// The skater on 45 degree slopes: landing on them and jumping from them, with the tuning of the
// real player archetype.
#include <cmath>
#include <string>

#include "PlayerTestRig.h"

namespace {

using namespace player_rig;
using Controller = BehaviorPlayerController;

constexpr float kSlopeTakeOff = 1.3f * kTakeOff;
constexpr float kSlopeJumpSpeed = 0.3f * 1250.0f;
constexpr float kSlopeFeet = 128.0f;  // the translation sits this far above the ground it stands on

// A floor with a hill: six rising tiles up to a plateau ten tiles long, six falling tiles down.
// The rising surface is y = x - 1536, the falling one y = 4736 - x, floor and plateau tops 192
// and 960.
std::vector<std::string> Hill(int playerRow, int playerColumn) {
    constexpr int width = 60, height = 14, foot = 14, rise = 6, plateau = 10;
    std::vector<std::string> rows(height, std::string(width, '.'));
    rows[height - 1] = std::string(width, '#');
    for (int i = 0; i < rise; ++i) {
        const int row = height - 2 - i;
        const int up = foot + i, down = foot + rise + plateau + (rise - 1 - i);
        rows[static_cast<size_t>(row)][static_cast<size_t>(up)] = '/';
        rows[static_cast<size_t>(row)][static_cast<size_t>(down)] = '\\';
        for (int c = up + 1; c < down; ++c) rows[static_cast<size_t>(row)][static_cast<size_t>(c)] = '#';
    }
    rows[static_cast<size_t>(playerRow)][static_cast<size_t>(playerColumn)] = 'P';
    return rows;
}

float RisingY(float x) { return x - 1536.0f; }
float FallingY(float x) { return 4736.0f - x; }

std::string Hold(int frames, const char* keys) { return std::to_string(frames) + " " + keys + "\n"; }

using PlayerSlope = PlayerSim;

// Dropped from high above a slope.
struct DropCase {
    const char* name;
    int column;
    float angle;
    float (*surface)(float);
};

TEST_F(PlayerSlope, ADropLandsOnTheSlopeByTheSnapAndStaysPutWithoutSliding) {
    for (const DropCase c : {DropCase{"rising", 17, 45.0f, RisingY}, DropCase{"falling", 32, -45.0f, FallingY}}) {
        Run(Hill(2, c.column), "150\n", 150);
        const float x = static_cast<float>(c.column) * 128.0f;
        const int landed = First(0, [](const Frame& f) { return f.moveMode == Controller::Grounded; });
        ASSERT_GT(landed, 0) << c.name;
        EXPECT_EQ(frames[static_cast<size_t>(landed)].lineAngle, c.angle) << c.name;
        // The snap puts the feet on the line below the centre; the skater's own resolve has no
        // slope slide, so nothing moves it along the slope afterwards.
        for (size_t i = static_cast<size_t>(landed) + 2; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            ASSERT_EQ(f.moveMode, Controller::Grounded) << c.name << " " << i;
            EXPECT_EQ(f.x, x) << c.name << " " << i;
            EXPECT_EQ(f.vx, 0.0f) << c.name << " " << i;
            EXPECT_NEAR(f.y - kSlopeFeet, c.surface(x), 1.0f) << c.name << " " << i;
        }
        EXPECT_EQ(frames.back().animState, Controller::Idle) << c.name;
    }
}

// Running along the floor toward a slope's foot and jumping shortly before it, so that the
// slope meets the feet while the skater still rises.
struct RisingLandingCase {
    const char* name;
    int playerColumn;
    const char* key;
    float jumpBeforeX;  // signed distance to the foot along the run
    float angle;
    float (*surface)(float);
};

TEST_F(PlayerSlope, RunningIntoASlopeLandsOnItWhileStillRising) {
    const RisingLandingCase cases[] = {
        {"rightward up the rising slope", 3, "D", 1580.0f, 45.0f, RisingY},
        {"leftward up the falling slope", 55, "A", -4692.0f, -45.0f, FallingY},
    };
    for (const RisingLandingCase& c : cases) {
        Run(Hill(12, c.playerColumn), "30\n" + Hold(300, c.key), 330);
        const float sign = c.jumpBeforeX > 0.0f ? 1.0f : -1.0f;
        const int at = First(Record(31), [&](const Frame& f) { return sign * f.x >= c.jumpBeforeX; });
        ASSERT_GT(at, 0) << c.name;
        const int press = at + 2 + 1;
        const std::string keys = std::string(c.key) + " W";
        Run(Hill(12, c.playerColumn), "30\n" + Hold(press - 31, c.key) + Hold(60, keys.c_str()), press + 40);
        ASSERT_EQ(frames[static_cast<size_t>(Record(press))].moveMode, Controller::Airborne) << c.name;
        const int landed =
            First(Record(press), [](const Frame& f) { return f.moveMode == Controller::Grounded; });
        ASSERT_GT(landed, 0) << c.name;
        const Frame& f = frames[static_cast<size_t>(landed)];
        EXPECT_GT(f.vy, 0.0f) << c.name << ": grounded while rising";
        EXPECT_NE(f.animState, Controller::Landing) << c.name << ": the slope landing has no landing animation";
        EXPECT_EQ(f.lineAngle, c.angle) << c.name;
        for (size_t i = static_cast<size_t>(landed) + 3; i < static_cast<size_t>(landed) + 12; ++i) {
            EXPECT_EQ(frames[i].moveMode, Controller::Grounded) << c.name << " " << i;
            EXPECT_NEAR(frames[i].y - kSlopeFeet, c.surface(frames[i].x), 2.0f) << c.name << " " << i;
        }
    }
}

// Running over the hill, letting go of the key for some frames, then pressing W.
struct SlopeJumpCase {
    const char* name;
    int playerColumn;
    const char* key;
    float releaseAtX;  // signed: the run key is let go once sign * x reaches |releaseAtX|
    int coastFrames;
    float angle;
    bool slopeJump;
};

TEST_F(PlayerSlope, AFastJumpUpASlopeLeavesHigherAndSlowerOtherJumpsAreNormal) {
    const SlopeJumpCase cases[] = {
        {"fast up the rising slope", 3, "D", 2000.0f, 1, 45.0f, true},
        {"slow up the rising slope", 3, "D", 1700.0f, 32, 45.0f, false},
        {"fast down the falling slope", 3, "D", 4100.0f, 1, -45.0f, false},
        {"fast up the falling slope", 55, "A", -4300.0f, 1, -45.0f, true},
        {"slow up the falling slope", 55, "A", -4580.0f, 32, -45.0f, false},
        {"fast down the rising slope", 55, "A", -2200.0f, 1, 45.0f, false},
        {"fast on the floor", 3, "D", 1000.0f, 1, 0.0f, false},
    };
    for (const SlopeJumpCase& c : cases) {
        Run(Hill(12, c.playerColumn), "30\n" + Hold(500, c.key), 530);
        const float sign = c.releaseAtX > 0.0f ? 1.0f : -1.0f;
        const int at = First(Record(31), [&](const Frame& f) { return sign * f.x >= c.releaseAtX; });
        ASSERT_GT(at, 0) << c.name;
        const int lastHeld = at + 2;
        const int press = lastHeld + c.coastFrames + 1;
        const std::string script =
            "30\n" + Hold(lastHeld - 30, c.key) + std::to_string(c.coastFrames) + "\n20 W\n";
        Run(Hill(12, c.playerColumn), script, press + 10);
        const Frame& before = frames[static_cast<size_t>(Record(press - 1))];
        const Frame& jump = frames[static_cast<size_t>(Record(press))];
        ASSERT_EQ(before.moveMode, Controller::Grounded) << c.name;
        ASSERT_EQ(before.lineAngle, c.angle) << c.name;
        const bool fast = std::fabs(before.vx) > kSlopeJumpSpeed;
        ASSERT_EQ(fast, c.coastFrames < 10) << c.name << " runs at " << before.vx;
        EXPECT_EQ(jump.moveMode, Controller::Airborne) << c.name;
        EXPECT_NEAR(jump.oldVy, c.slopeJump ? kSlopeTakeOff : kTakeOff, kEps) << c.name;
        EXPECT_NEAR(jump.oldVx, c.slopeJump ? 0.5f * before.vx : before.vx, kEps) << c.name;
        // With the key held none of these jumps heads into the slope, so it does not catch them.
        EXPECT_EQ(frames[static_cast<size_t>(Record(press + 1))].moveMode, Controller::Airborne) << c.name;
    }
}

}  // namespace
