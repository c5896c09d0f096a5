/*
 * Feeds scripted edits into the Physics inspector panel and checks both the stored velocity and
 * the distance the object then moves. The backend is not passed to Inspect, so it has to be alive,
 * with its edit set, before that call.
 */
#include <gtest/gtest.h>

#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "support/ScriptedInspectBackend.h"

namespace {

TEST(PhysicsInspect, VelocityFieldsAreNamedPerAxisAndEditsMoveTheObject) {
    struct Case {
        const char* label;
        float value;
        Vec2 velocity;
    };
    const Case cases[] = {
        {"X Velocity", 300.0f, {300, 20}},
        {"Y Velocity", -60.0f, {10, -60}},
        {"Acceleration", 99.0f, {10, 20}},  // shown, not edited
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        GameObject* object = world.Make("Mover", 0, 0);
        auto* physics = world.Attach(object, new Physics());
        physics->velocity = {10, 20};
        ScriptedInspectBackend backend;
        backend.numberEdits[c.label] = c.value;
        physics->Inspect();
        EXPECT_EQ(backend.Find("X Velocity")->kind, "float");
        EXPECT_EQ(backend.Find("Y Velocity")->kind, "float");
        EXPECT_EQ(backend.Find("X Velocity")->format, "%.3f");
        EXPECT_FLOAT_EQ(physics->velocity.x, c.velocity.x) << c.label;
        EXPECT_FLOAT_EQ(physics->velocity.y, c.velocity.y) << c.label;
        // Acceleration is zero, so half a second moves the object by half its velocity: 300 gives
        // 150, -60 gives -30. An Acceleration edit that got through would show as a move other
        // than 5, 10.
        physics->Update(0.5f);
        EXPECT_FLOAT_EQ(object->Get<Transform>()->translation.x, 0.5f * c.velocity.x) << c.label;
        EXPECT_FLOAT_EQ(object->Get<Transform>()->translation.y, 0.5f * c.velocity.y) << c.label;
    }
}

}  // namespace
