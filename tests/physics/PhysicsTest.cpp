/*
 * Pins down one Physics update: the velocity and translation it starts from are saved,
 * acceleration changes the velocity, and the changed velocity moves the object. Further tests
 * check that the start point is read afresh on each update, that the archetype only switches the
 * component on, and that a clone carries the running state.
 */
#include "physics/Physics.h"

#include <gtest/gtest.h>

#include "physics/PhysicsWorld.h"
#include "support/TestSupport.h"

namespace {

TEST(Physics, IntegratesAccelerationThenMovesWithTheNewVelocity) {
    struct Case {
        Vec2 velocity, acceleration;
        float angularVelocity, dt;
        Vec2 expectedVelocity, expectedTranslation;
        float expectedRotation;
    };
    // Second row: velocity becomes 0 - 1500 * 0.1 = -150 and the move is -150 * 0.1 = -15; moving
    // with the old velocity would give 0. Third row: 10 + 100 * 0.25 = 35, then 35 * 0.25 = 8.75,
    // and the rotation gains 2 * 0.25 = 0.5.
    const Case cases[] = {
        {{100, 0}, {0, 0}, 0, 0.5f, {100, 0}, {50, 0}, 0},
        {{0, 0}, {0, -1500}, 0, 0.1f, {0, -150}, {0, -15}, 0},
        {{10, 20}, {100, 0}, 2.0f, 0.25f, {35, 20}, {8.75f, 5}, 0.5f},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        GameObject* object = world.Make("Mover", 0, 0);
        // Physics moves the object in x and y only, so a depth set beforehand must survive the
        // update.
        world.scene.objects.back()->Get<Transform>()->translation.z = 3.0f;
        auto* physics = world.Attach(object, new Physics());
        physics->velocity = c.velocity;
        physics->acceleration = c.acceleration;
        physics->angularVelocity = c.angularVelocity;
        physics->Update(c.dt);
        const Transform* t = object->Get<Transform>();
        EXPECT_FLOAT_EQ(physics->velocity.x, c.expectedVelocity.x);
        EXPECT_FLOAT_EQ(physics->velocity.y, c.expectedVelocity.y);
        EXPECT_FLOAT_EQ(physics->oldVelocity.x, c.velocity.x);
        EXPECT_FLOAT_EQ(t->translation.x, c.expectedTranslation.x);
        EXPECT_FLOAT_EQ(t->translation.y, c.expectedTranslation.y);
        EXPECT_FLOAT_EQ(t->translation.z, 3.0f);
        EXPECT_FLOAT_EQ(t->rotation, c.expectedRotation);
        EXPECT_TRUE(t->dirty);
    }
}

TEST(Physics, OldTranslationIsWhereThisUpdateStartedEvenAfterOthersMovedTheObject) {
    PhysicsWorld world;
    GameObject* object = world.Make("Mover", 0, 0);
    auto* physics = world.Attach(object, new Physics());
    physics->velocity = {10, 0};
    physics->Update(1.0f);
    object->Get<Transform>()->translation = {500, 40, 0};  // moved by someone else in between
    physics->Update(1.0f);
    // A start point remembered from the first update would be 10, not 500.
    EXPECT_FLOAT_EQ(physics->oldTranslation.x, 500);
    EXPECT_FLOAT_EQ(physics->oldTranslation.y, 40);
    EXPECT_FLOAT_EQ(object->Get<Transform>()->translation.x, 510);
}

TEST(Physics, ArchetypeMemberOnlyHasToExistAndClonesCopyEverything) {
    ScopedWorkingFolder folder;
    WriteDocument("Object_Mover", R"({"Name": "Object_Mover", "Transform": {}, "Physics": {"Velocity": [5, 5]}})");
    PhysicsWorld world;
    GameObject* first = world.objectManager.CreateObject(world.scene.registry, world.scene.objects, "Object_Mover");
    auto* physics = first->Get<Physics>();
    ASSERT_NE(physics, nullptr);
    // The Velocity of 5, 5 in the archetype is ignored: the key's presence adds the component,
    // which starts at rest.
    EXPECT_EQ(physics->velocity.x, 0.0f);
    physics->velocity = {3, 4};
    physics->angularVelocity = 1;
    std::unique_ptr<Component> copy(physics->Clone());
    EXPECT_EQ(static_cast<Physics*>(copy.get())->velocity.y, 4.0f);
    EXPECT_EQ(static_cast<Physics*>(copy.get())->angularVelocity, 1.0f);
}

}  // namespace
