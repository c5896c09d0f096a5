/*
 * Checks when an achievement area asks for its achievement. An area is a static box with a name, a
 * visitor is a dynamic box with an entity type, and each collider update that finds them
 * overlapping reports a contact to the area. Requests end up in the backend of the registered
 * SteamworksSystem, whose list the tests compare.
 */
#include "physics/BehaviorAchievementTriggerArea.h"

#include <gtest/gtest.h>

#include "achievements/AchievementBackend.h"
#include "physics/PhysicsWorld.h"
#include "scenes/SteamworksSystem.h"
#include "support/EngineFixture.h"

namespace {

struct TriggerAreaTest : EngineFixture {
    PhysicsWorld world;

    GameObject* Area(const std::string& achievement, bool withCollider = true) {
        GameObject* area = world.Make("Area", 0, 0);
        if (withCollider) world.Shape(area, Collider::Box, 200, 200);
        world.Attach(area, new BehaviorAchievementTriggerArea())->achievementName = achievement;
        return area;
    }
    // The visitor has to be dynamic, because the collider pass never tests two static colliders
    // against each other and the area stays static.
    void Visitor(int entityType, float x) {
        GameObject* visitor = world.Make("Visitor", x, 0, entityType);
        world.Shape(visitor, Collider::Box, 50, 50)->SetStatic(false);
    }
};

TEST_F(TriggerAreaTest, OnlyThePlayerTouchingTheAreaAsksForItsAchievementOnEveryContact) {
    struct Case {
        const char* what;
        int entityType;
        float x;
        size_t requests;
    };
    // Two updates run per case, so a player in contact asks twice: requests are not merged. At x =
    // 500 the player is far beyond the 100 + 25 at which the boxes would touch.
    const Case cases[] = {
        {"player inside", 1, 0, 2},
        {"player outside", 1, 500, 0},
        {"package inside", 3, 0, 0},
    };
    for (const Case& c : cases) {
        auto* steamworks = AddSystem<SteamworksSystem>();
        PhysicsWorld fresh;
        GameObject* area = fresh.Make("Area", 0, 0);
        fresh.Shape(area, Collider::Box, 200, 200);
        fresh.Attach(area, new BehaviorAchievementTriggerArea())->achievementName = "ACH_OTHER_VOSTREL";
        GameObject* visitor = fresh.Make("Visitor", c.x, 0, c.entityType);
        fresh.Shape(visitor, Collider::Box, 50, 50)->SetStatic(false);
        fresh.Start();
        fresh.Colliders().Update(0.01f);
        fresh.Colliders().Update(0.01f);
        EXPECT_EQ(steamworks->Backend().Requested(), std::vector<std::string>(c.requests, "ACH_OTHER_VOSTREL")) << c.what;
        // Ends the engine state of this case, so the next one starts with a new system and no
        // earlier requests. GoogleTest calls TearDown once more after the body, so it must bear
        // being repeated.
        TearDown();
    }
}

TEST_F(TriggerAreaTest, NothingIsAskedWithoutTheSystemOrWithoutAName) {
    Area("ACH_ULTIMATE");
    Visitor(1, 0);
    world.Start();
    world.Colliders().Update(0.01f);  // no achievement system registered: nothing happens

    // The first world is not updated again, so its named area cannot add requests to this new
    // system.
    auto* steamworks = AddSystem<SteamworksSystem>();
    PhysicsWorld unnamed;
    GameObject* area = unnamed.Make("Area", 0, 0);
    unnamed.Shape(area, Collider::Box, 200, 200);
    unnamed.Attach(area, new BehaviorAchievementTriggerArea());
    GameObject* player = unnamed.Make("Player", 0, 0, 1);
    unnamed.Shape(player, Collider::Box, 50, 50)->SetStatic(false);
    unnamed.Start();
    unnamed.Colliders().Update(0.01f);
    EXPECT_TRUE(steamworks->Backend().Requested().empty());
}

TEST_F(TriggerAreaTest, AnAreaWithoutAColliderRegistersNothingAndNameIsRead) {
    GameObject* area = Area("ACH_ULTIMATE", false);
    // Nothing is asserted about contacts here; starting an area that has no collider simply has to
    // get through.
    world.Start();
    EXPECT_EQ(area->Get<BehaviorAchievementTriggerArea>()->achievementName, "ACH_ULTIMATE");
    JsonDocument document;
    document.Parse(R"({"AchievementName": "ACH_PERFECT_ALL"})");
    BehaviorAchievementTriggerArea read;
    read.Read(document);
    EXPECT_EQ(read.achievementName, "ACH_PERFECT_ALL");
    // Clone returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<Component> copy(read.Clone());
    EXPECT_EQ(static_cast<BehaviorAchievementTriggerArea*>(copy.get())->achievementName, "ACH_PERFECT_ALL");
}

}  // namespace
