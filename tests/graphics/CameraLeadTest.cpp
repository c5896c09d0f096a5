// The camera's lead, look-up, edge pointers and shake, as plain arithmetic on the component.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/BehaviorCameraFollow.h"
#include "scenes/SavedData.h"

namespace {

constexpr float kLeadViewWidth = 2400.0f;
constexpr float kLeadViewHeight = 1350.0f;
constexpr float kLeadTick = 1.0f / 60.0f;

TEST(CameraLeadTest, TheLeadGrowsWithSpeedUpToAQuarterOfTheViewInTheDirectionOfTravel) {
    const BehaviorCameraFollow follow;  // top speed 1220
    struct Case {
        float speed, lead;
    } cases[] = {
        {0.0f, 0.0f}, {610.0f, 300.0f}, {1220.0f, 600.0f}, {1750.0f, 600.0f}, {-610.0f, -300.0f}, {-5000.0f, -600.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(follow.LeadFor(c.speed, kLeadViewWidth), c.lead, 1e-3f) << c.speed;
}

// A skater at top speed to the right turns at once to top speed to the left: the lead swings
// round without a jump, its speed changes gently every tick (no jerk), it never passes the cap
// and it settles on the other side.
TEST(CameraLeadTest, EasingSwingsTheLeadRoundSmoothlyWithinItsCap) {
    const BehaviorCameraFollow follow;
    const float cap = kLeadViewWidth / 4.0f;
    float lead = 0.0f, speed = 0.0f;
    std::vector<float> path;
    for (int tick = 0; tick < 600; ++tick) {
        const float goal = follow.LeadFor(tick < 240 ? 1220.0f : -1220.0f, kLeadViewWidth);
        follow.Ease(lead, speed, goal, kLeadTick);
        path.push_back(lead);
    }
    EXPECT_NEAR(path[239], cap, 1.0f) << "settled ahead on the right";
    EXPECT_NEAR(path.back(), -cap, 1.0f) << "settled ahead on the left";
    float largestStep = 0.0f, largestChange = 0.0f;
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_LE(std::fabs(path[i]), cap + 1e-3f) << "tick " << i;
        const float step = path[i] - (i > 0 ? path[i - 1] : 0.0f);
        const float before = i > 1 ? path[i - 1] - path[i - 2] : (i == 1 ? path[0] : 0.0f);
        largestStep = std::max(largestStep, std::fabs(step));
        largestChange = std::max(largestChange, std::fabs(step - before));
    }
    // Half a view's width swung round in about a second and a half: at most 1500 units a
    // second, and the speed changes by at most ~200 units a second per tick.
    EXPECT_LT(largestStep, 25.0f);
    EXPECT_LT(largestChange, 3.5f);
    EXPECT_GT(largestStep, 5.0f) << "the lead did swing";
}

TEST(CameraLeadTest, AnEasedOffsetArrivesExactlyAndStaysPut) {
    const BehaviorCameraFollow follow;
    float value = 300.0f, speed = 0.0f;
    for (int tick = 0; tick < 600; ++tick) follow.Ease(value, speed, 0.0f, kLeadTick);
    // Exactly home: the camera is then the plain one again to the bit.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(speed, 0.0f);
    follow.Ease(value, speed, 0.0f, kLeadTick);
    EXPECT_EQ(value, 0.0f);
}

TEST(CameraLeadTest, TheViewLooksUpToAWaitingCustomerAboveItByWhatItsTopNeeds) {
    const BehaviorCameraFollow follow;  // title band 160, look-up share 0.7
    const Vec2 view{5000.0f, 1000.0f};
    // The view's top is at 1675, its clear top (under the title plate) at 1515.
    struct Case {
        const char* name;
        std::vector<CameraSight> sights;
        float lookUp;
        float skaterY = 1000.0f;
    } cases[] = {
        {"nobody waiting", {}, 0.0f},
        {"head in the clear", {{{5200.0f, 1200.0f}, 1472.0f}}, 0.0f},
        {"bubble under the title plate", {{{5200.0f, 1400.0f}, 1672.0f}}, 157.0f},
        {"the highest counts", {{{4000.0f, 1400.0f}, 1672.0f}, {{6100.0f, 1500.0f}, 1772.0f}}, 257.0f},
        {"beside the view", {{{6300.0f, 1500.0f}, 1772.0f}}, 0.0f},
        {"below the middle", {{{5000.0f, 900.0f}, 1800.0f}}, 0.0f},
        {"far up: at most 0.7 of the half height", {{{5000.0f, 4000.0f}, 4272.0f}}, 472.5f, 1100.0f},
        // The skater keeps 256 units under its middle: the view's bottom, at 325, may rise to 544.
        {"a skater low in the view", {{{5000.0f, 4000.0f}, 4272.0f}}, 219.0f, 800.0f},
        {"a skater at the bottom", {{{5200.0f, 1400.0f}, 1672.0f}}, 0.0f, 500.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(follow.LookUpFor(c.sights, view, c.skaterY, kLeadViewWidth, kLeadViewHeight), c.lookUp, 1e-2f)
            << c.name;
    }
}

TEST(CameraLeadTest, APointerSitsOnTheEdgeTowardsACustomerOutOfView) {
    const BehaviorCameraFollow follow;
    const Vec2 view{5000.0f, 1000.0f};
    // The pointers keep 72 units inside the edge, and under the title band at the top.
    struct Case {
        const char* name;
        CameraSight sight;
        bool shown;
        Vec2 at;
        float angle;
    } cases[] = {
        {"in view", {{5500.0f, 900.0f}, 1172.0f}, false, {}, 0.0f},
        {"far right", {{9000.0f, 864.0f}, 1136.0f}, true, {5000.0f + 1128.0f, 1000.0f}, 0.0f},
        {"far left", {{1000.0f, 864.0f}, 1136.0f}, true, {5000.0f - 1128.0f, 1000.0f}, 3.1415927f},
        {"straight up", {{5000.0f, 3000.0f}, 3272.0f}, true, {5000.0f, 1000.0f + 443.0f}, 1.5707964f},
        {"straight down", {{5000.0f, -1136.0f}, -864.0f}, true, {5000.0f, 1000.0f - 603.0f}, -1.5707964f},
    };
    for (const Case& c : cases) {
        Vec2 at{-1.0f, -1.0f};
        float angle = -9.0f;
        EXPECT_EQ(follow.PointerFor(c.sight, view, kLeadViewWidth, kLeadViewHeight, at, angle), c.shown) << c.name;
        if (!c.shown) continue;
        EXPECT_NEAR(at.x, c.at.x, 0.5f) << c.name;
        EXPECT_NEAR(at.y, c.at.y, 0.5f) << c.name;
        EXPECT_NEAR(angle, c.angle, 1e-4f) << c.name;
    }
    // Up and to the right: on the line towards the customer, held by the nearer edge.
    Vec2 at;
    float angle = 0.0f;
    ASSERT_TRUE(follow.PointerFor({{7000.0f, 2864.0f}, 3136.0f}, view, kLeadViewWidth, kLeadViewHeight, at, angle));
    EXPECT_NEAR(at.y, 1443.0f, 0.5f);
    EXPECT_NEAR((at.x - view.x) / (at.y - view.y), 2000.0f / 2000.0f, 1e-3f);
}

TEST(CameraLeadTest, AShakeNeedsScreenShakeAndMotionAndFadesOut) {
    struct Case {
        bool screenShake, motion, shakes;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    const GameOptions before = Options();
    for (const Case& c : cases) {
        Options().screenShake = c.screenShake;
        Options().motion = c.motion;
        BehaviorCameraFollow follow;
        follow.Shake(12.0f, 0.3f);
        EXPECT_EQ(follow.shakes, c.shakes ? 1 : 0) << c.screenShake << c.motion;
        // A few ticks in, the view is off its place by no more than the strength.
        follow.shakeLeft -= 3.0f * kLeadTick;
        const Vec2 offset = follow.ShakeOffset();
        const float size = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        if (c.shakes) {
            EXPECT_GT(size, 0.5f);
            EXPECT_LE(size, 12.0f * std::sqrt(2.0f));
        } else {
            EXPECT_EQ(size, 0.0f);
        }
        follow.shakeLeft = 0.0f;
        EXPECT_EQ(follow.ShakeOffset().x, 0.0f);
        EXPECT_EQ(follow.ShakeOffset().y, 0.0f);
    }
    Options() = before;
}

TEST(CameraLeadTest, AWeakerShakeDoesNotCutAStrongerOneShort) {
    const GameOptions before = Options();
    Options().screenShake = Options().motion = true;
    BehaviorCameraFollow follow;
    follow.Shake(14.0f, 0.35f);
    follow.Shake(5.0f, 0.3f);
    EXPECT_EQ(follow.shakes, 1);
    EXPECT_FLOAT_EQ(follow.shakeStrength, 14.0f);
    follow.shakeLeft = 0.01f;
    follow.Shake(5.0f, 0.3f);
    EXPECT_EQ(follow.shakes, 2);
    Options() = before;
}

}  // namespace
