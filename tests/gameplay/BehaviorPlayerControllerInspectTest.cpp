// The player's inspector panel: every archetype key is a field, edits reach the tuning.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/BehaviorPlayerController.h"
#include "scenes/JsonDocuments.h"
#include "support/ScriptedInspectBackend.h"
#include "support/TestSupport.h"

namespace {

// Takes the keys from the game's own player archetype instead of a list kept here, so a key added
// to that file without a matching field fails. The controller never reads the archetype, so this
// checks which fields exist and their kinds, not their values.
TEST(PlayerControllerInspect, PanelIsTitledAndHasAFieldForEveryArchetypeKey) {
    JsonDocument archetype;
    ASSERT_EQ(ReadJsonFile(std::string(TARNWICK_SOURCE_DIR) + "/Assets/JSONs/LevelObjects/Object_Player.json", archetype),
              JsonFileResult::Read);
    const JsonValue* own = JsonMember(archetype, "BehaviorPlayerController");
    ASSERT_TRUE(own && own->IsObject());
    BehaviorPlayerController controller;
    // Inspect takes no backend argument, so the scripted one has to be alive before the panel is
    // drawn.
    ScriptedInspectBackend backend;
    controller.Inspect();
    ASSERT_FALSE(backend.fields.empty());
    EXPECT_EQ(backend.fields[0].kind, "title");
    EXPECT_EQ(backend.fields[0].label, "PlayerController:");
    int keys = 0;
    for (auto member = own->MemberBegin(); member != own->MemberEnd(); ++member, ++keys) {
        const std::string key = member->name.GetString();
        if (member->value.IsArray()) {
            // An array key is drawn as two fields, one for each axis: "GroundMovement" needs both
            // "GroundMovement X" and "GroundMovement Y".
            for (const char* axis : {" X", " Y"}) {
                const auto* field = backend.Find(key + axis);
                ASSERT_NE(field, nullptr) << key << axis;
                EXPECT_EQ(field->kind, "float");
                EXPECT_EQ(field->format, "%.3f");
            }
        } else {
            const auto* field = backend.Find(key);
            ASSERT_NE(field, nullptr) << key;
            // The JSON type tells a bool from a number but not which numbers the panel edits as
            // integers, so the one integer key is named here. Another integer setting in the
            // archetype has to be added to this line, or it will be expected as a float.
            const char* kind = member->value.IsBool() ? "bool" : key == "HatFlipsForAchievement" ? "int" : "float";
            EXPECT_EQ(field->kind, kind) << key;
            if (field->kind == "float") {
                EXPECT_EQ(field->format, "%.3f") << key;
            }
        }
    }
    // Keeps the loop from passing on an almost empty object: at least 21 keys must have been
    // checked.
    EXPECT_GT(keys, 20);
}

TEST(PlayerControllerInspect, EditsReachTheTuningTheMovementRulesRead) {
    struct Case {
        const char* label;
        float value;
        float BehaviorPlayerController::*single;
    };
    // Pairs each label with a pointer to the member it should change, so one loop can set a field
    // by name and read the result from the controller.
    const Case cases[] = {
        {"MaxXVelGround", 400.0f, &BehaviorPlayerController::maxXVelGround},
        {"FrictionAmount", 10.0f, &BehaviorPlayerController::frictionAmount},
        {"CoyoteTime", 0.25f, &BehaviorPlayerController::coyoteTime},
        {"TurnstileBoostScalar", 2.0f, &BehaviorPlayerController::turnstileBoostScalar},
    };
    for (const Case& c : cases) {
        // A new controller for each case, so an edit from an earlier one cannot make a later one
        // pass.
        BehaviorPlayerController controller;
        ScriptedInspectBackend backend;
        backend.numberEdits[c.label] = c.value;
        controller.Inspect();
        EXPECT_FLOAT_EQ(controller.*c.single, c.value) << c.label;
        // The backend drops an edit once the field with its label is drawn, so one left over means
        // the label is missing or spelt differently.
        EXPECT_TRUE(backend.numberEdits.empty()) << c.label << " was not drawn";
    }
    BehaviorPlayerController controller;
    ScriptedInspectBackend backend;
    // For two of the vectors a single axis is edited, and the other is checked below to have kept
    // its starting value: gravity's X stays 0 and the ground movement's X stays 100. Swapped axes
    // would fail both checks.
    backend.numberEdits = {{"GravityNormal", -900.0f}, {"GroundMovement Y", 1200.0f}, {"InitialThrowForce X", 500.0f},
                           {"HatFlipsForAchievement", 5.0f}};
    backend.boolEdits = {{"AimDebug", true}};
    controller.Inspect();
    EXPECT_FLOAT_EQ(controller.gravityNormal.y, -900.0f);
    EXPECT_FLOAT_EQ(controller.gravityNormal.x, 0.0f);
    EXPECT_FLOAT_EQ(controller.groundMovement.y, 1200.0f);
    EXPECT_FLOAT_EQ(controller.groundMovement.x, 100.0f);
    EXPECT_FLOAT_EQ(controller.initialThrowForce.x, 500.0f);
    EXPECT_FLOAT_EQ(controller.throwForce.x, 500.0f);  // the throw uses the edited force
    // Scripted as the float 5.0 but held as an int, so this also covers the integer field.
    EXPECT_EQ(controller.hatFlipsForAchievement, 5);
    EXPECT_TRUE(controller.aimDebug);
}

TEST(PlayerControllerInspect, RunTimeStateIsShownReadOnlyByName) {
    struct Case {
        // Plain ints, so that a case can hold a number that is none of the named states.
        int moveMode, wallSide, animState, lock;
        const char *mode, *side, *anim, *lockName;
    };
    // The last row covers the odd ends: an unset move mode shows as "Unset", not under its
    // constant's name, and animation state 42, which has no name, shows as "?" instead of failing.
    const Case cases[] = {
        {BehaviorPlayerController::Grounded, BehaviorPlayerController::WallLeft, BehaviorPlayerController::RailGrind,
         BehaviorPlayerController::LockRight, "Grounded", "WallLeft", "RailGrind", "LockRight"},
        {BehaviorPlayerController::Victory, BehaviorPlayerController::NoWall, BehaviorPlayerController::VictoryPose,
         BehaviorPlayerController::NoLock, "Victory", "NoWall", "VictoryPose", "NoLock"},
        {BehaviorPlayerController::MoveModeUnset, BehaviorPlayerController::WallRight, 42,
         BehaviorPlayerController::LockLeft, "Unset", "WallRight", "?", "LockLeft"},
    };
    for (const Case& c : cases) {
        BehaviorPlayerController controller;
        controller.moveMode = c.moveMode, controller.wallSide = c.wallSide;
        controller.animState = c.animState, controller.directionLock = c.lock;
        // Timers are shown with three decimals, so 0.25 must read "0.250".
        controller.coyoteTimer = 0.25f;
        ScriptedInspectBackend backend;
        controller.Inspect();
        const std::pair<const char*, const char*> shown[] = {
            {"Move Mode", c.mode}, {"Wall Side", c.side}, {"Anim State", c.anim},
            {"Direction Lock", c.lockName}, {"Coyote Timer", "0.250"}};
        for (const auto& [label, value] : shown) {
            const auto* field = backend.Find(label);
            ASSERT_NE(field, nullptr) << label;
            // The kind "show" marks a read-only field; an editable one would be recorded as
            // "float", "int" or "bool".
            EXPECT_EQ(field->kind, "show") << label;
            EXPECT_EQ(field->value, value) << label;
        }
    }
}

// The animation selector's names and flags belong to each skater: one in its victory pose
// leaves another idle.
TEST(PlayerControllerInspect, EachSkaterShowsItsOwnAnimation) {
    BehaviorPlayerController posing, waiting;
    posing.currentAnimName = "victory";
    posing.victoryAnimDone = true;
    // The posing skater is drawn first: if the name were shared between controllers, the waiting
    // one would then show "victory" as well. Each gets its own backend, so Find cannot return the
    // other's field.
    for (const auto& [controller, shown] : {std::pair<BehaviorPlayerController*, const char*>{&posing, "victory"},
                                            std::pair<BehaviorPlayerController*, const char*>{&waiting, ""}}) {
        ScriptedInspectBackend backend;
        controller->Inspect();
        ASSERT_NE(backend.Find("Animation"), nullptr);
        EXPECT_EQ(backend.Find("Animation")->value, shown);
    }
    EXPECT_FALSE(waiting.victoryAnimDone);
}

}  // namespace
