// Dancing to the beat grid and the figure eight.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/MusicTestWorld.h"
#include "music/BehaviorDance.h"
#include "music/BehaviorFigureEight.h"
#include "objects/Transform.h"

namespace {

using musictest::MusicTest;

// At 120 beats a minute a beat lasts 0.5 s, so the size is checked on a beat and again 0.25 s
// later.
TEST_F(MusicTest, DanceXyShrinksToNinetyNineAndAHalfPercentHalfABeatAfterTheBeat) {
    tempo->SetTempo(120.0f);
    tempo->Init();
    GameObject* object = Object("Speaker");
    auto* transform = Add(object, new Transform());
    transform->scale = {200.0f, 100.0f};
    auto* dance = Add(object, new BehaviorDance());
    JsonDocument keys = ParseJson(R"({"type": "xy", "intensity": -0.01})");
    dance->Read(keys);
    dance->Init();
    while (tempo->beatCount < 3) Frame(nullptr);  // beat 3 at 1.5 s
    // The loop must stop on the very frame of the beat, or the full size expected next would
    // already have begun to shrink.
    ASSERT_EQ(tempo->onBeat, 1);
    dance->Update(1.0f / 60.0f);
    EXPECT_NEAR(transform->scale.x, 200.0f, 1e-3f);
    EXPECT_NEAR(transform->scale.y, 100.0f, 1e-3f);
    // Fifteen frames of 1/60 s are 0.25 s, half a beat.
    for (int i = 0; i < 15; ++i) Frame(nullptr);
    dance->Update(1.0f / 60.0f);
    // Half of the -0.01 intensity applies here: 200 * (1 - 0.005) = 199, and 100 becomes 99.5.
    EXPECT_NEAR(transform->scale.x, 199.0f, 1e-2f);
    EXPECT_NEAR(transform->scale.y, 99.5f, 1e-2f);
}

TEST_F(MusicTest, DanceAlternatePulsesYOnEvenCountsAndXOnOdd) {
    tempo->SetTempo(120.0f);
    tempo->Init();
    GameObject* object = Object("Speaker");
    auto* transform = Add(object, new Transform());
    transform->scale = {100.0f, 100.0f};
    auto* dance = Add(object, new BehaviorDance());
    JsonDocument keys = ParseJson(R"({"type": "alternate", "intensity": -0.1})");
    dance->Read(keys);
    dance->Init();
    while (tempo->beatCount < 3) Frame(nullptr);
    for (int i = 0; i < 15; ++i) Frame(nullptr);  // half a beat after count 3 (odd)
    dance->Update(1.0f / 60.0f);
    EXPECT_LT(transform->scale.x, 99.0f);
    EXPECT_FLOAT_EQ(transform->scale.y, 100.0f);
    // Thirty frames are one whole beat, so the count turns even while the position within the beat
    // stays at half.
    for (int i = 0; i < 30; ++i) Frame(nullptr);  // count 4 (even)
    dance->Update(1.0f / 60.0f);
    // The axis that pulsed last must return to its exact base size, not keep its shrunken one.
    EXPECT_FLOAT_EQ(transform->scale.x, 100.0f);
    EXPECT_LT(transform->scale.y, 99.0f);
}

TEST_F(MusicTest, DanceBeforeTheGridStartsShowsTheBaseSize) {
    GameObject* object = Object("Speaker");
    auto* transform = Add(object, new Transform());
    transform->scale = {50.0f, 70.0f};
    auto* dance = Add(object, new BehaviorDance());
    // Neither a tempo nor any keys are set, so this runs on the defaults.
    dance->Init();
    dance->Update(0.1f);
    EXPECT_FLOAT_EQ(transform->scale.x, 50.0f);
    EXPECT_FLOAT_EQ(transform->scale.y, 70.0f);
}

TEST(BehaviorFigureEight, TracesItsCurveAroundTheStart) {
    GameObject object;
    Transform transform;
    // Owner and component list are linked by hand, as no scene does it here.
    transform.owner = &object;
    transform.translation = {10.0f, 20.0f, 5.0f};
    object.components.push_back(&transform);
    BehaviorFigureEight eight;
    eight.owner = &object;
    eight.Init();
    const float quarter = static_cast<float>(std::numbers::pi / 20.0);
    eight.Update(quarter);  // sin(10 t) = 1, sin(20 t) = 0
    // The swing in x is 80 to a side: 10 + 80 * 1 = 90.
    EXPECT_NEAR(transform.translation.x, 90.0f, 1e-3f);
    EXPECT_NEAR(transform.translation.y, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(transform.translation.z, 5.0f);
    // Time adds up over the updates: 10 t is now pi, whose sine is 0.
    eight.Update(quarter);  // pi/10: back to the centre in x
    EXPECT_NEAR(transform.translation.x, 10.0f, 1e-3f);
    // Locals die in reverse order, so the transform goes before the object, whose list must not
    // still point to it.
    object.components.clear();
}

}  // namespace
