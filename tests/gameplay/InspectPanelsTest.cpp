// The level components' inspector panels: settings under their archetype keys and editable,
// what the components work out while playing shown read-only, edits reaching the live component.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "gameplay/BehaviorBestTimeTextColor.h"
#include "gameplay/BehaviorCatPet.h"
#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorDestroyWinTime.h"
#include "gameplay/BehaviorLevelGoal.h"
#include "gameplay/BehaviorLevelNameDisplay.h"
#include "gameplay/BehaviorObjectLevelStats.h"
#include "gameplay/BehaviorPackageHUD.h"
#include "gameplay/BehaviorTargetArrow.h"
#include "gameplay/BehaviorTimer.h"
#include "gameplay/BehaviorTurnstile.h"
#include "gameplay/BehaviorTurnstileIndicator.h"
#include "gameplay/BehaviorTurnstileSpinner.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Physics.h"
#include "support/ScriptedInspectBackend.h"

namespace {

// Inputs for the panel checks below. Within each string the values all differ, so a number read
// under the wrong key cannot pass for the right one.
constexpr const char* kArrow = R"({"Radius": 120, "ScaleMin": 15, "ScaleMax": 70, "MaxDistance": 2500})";
constexpr const char* kTurnstile =
    R"({"Denied Volume": 0.5, "Unlock Volume": 0.25, "Open Idle Volume": 0.75, "Boost Volume": 0.125})";
constexpr const char* kIndicator =
    R"({"Radius": 160, "ScaleStartMin": 25, "ScaleStartMax": 85, "ScaleFinishMin": 55, "ScaleFinishMax": 105,)"
    R"( "MaxDistance": 3500})";
constexpr const char* kSpinner = R"({"SpinTime": 1.5, "SpinRate": -3})";

// Only the keys in the strings above are looked for, so a new setting on one of these components
// needs adding to its string to be covered.
TEST(GameplayInspect, PanelsShowEveryArchetypeKeyWithTheValueRead) {
    ExpectPanelShowsEveryKey<BehaviorTargetArrow>(kArrow);
    ExpectPanelShowsEveryKey<BehaviorTurnstile>(kTurnstile);
    ExpectPanelShowsEveryKey<BehaviorTurnstileIndicator>(kIndicator);
    ExpectPanelShowsEveryKey<BehaviorTurnstileSpinner>(kSpinner);
}

TEST(GameplayInspect, SettingsAreEditableAndEverythingElseIsReadOnly) {
    ExpectOnlySettingsEditable<BehaviorTargetArrow>(kArrow);
    ExpectOnlySettingsEditable<BehaviorTurnstile>(kTurnstile);
    ExpectOnlySettingsEditable<BehaviorTurnstileIndicator>(kIndicator);
    ExpectOnlySettingsEditable<BehaviorTurnstileSpinner>(kSpinner);
    // The skin is drawn from the names once, at Init: editing them later would change nothing.
    ExpectOnlySettingsEditable<BehaviorDeliveryPoint>(R"({"skinnames": ["Red", "Blue"]})", {"skinnames"});
    // No settings: the whole panel is read-only.
    ExpectOnlySettingsEditable<BehaviorBestTimeTextColor>("{}");
    ExpectOnlySettingsEditable<BehaviorCatPet>("{}");
    ExpectOnlySettingsEditable<BehaviorDestroyWinTime>("{}");
    ExpectOnlySettingsEditable<BehaviorLevelGoal>("{}");
    ExpectOnlySettingsEditable<BehaviorLevelNameDisplay>("{}");
    ExpectOnlySettingsEditable<BehaviorObjectLevelStats>("{}");
    ExpectOnlySettingsEditable<BehaviorPackageHUD>("{}");
    ExpectOnlySettingsEditable<BehaviorTimer>("{}");
}

// Each label edits its own member, not a neighbour's.
template <typename T>
void ExpectEachEditReachesItsMember(std::initializer_list<std::pair<const char*, float T::*>> cases) {
    for (const auto& [label, member] : cases) {
        T component;
        // Offset from the component's own starting value, so the edit always changes something; a
        // fixed number might happen to equal the default and prove nothing.
        const float edited = component.*member + 7.5f;
        ScriptedInspectBackend backend;
        backend.numberEdits = {{label, edited}};
        component.Inspect();
        EXPECT_TRUE(backend.numberEdits.empty()) << T::TypeName << " drew no edit field \"" << label << "\"";
        // If two labels were crossed, the edit would land on the other member and this one would
        // keep its starting value, 7.5 below what is expected.
        EXPECT_FLOAT_EQ(component.*member, edited) << T::TypeName << " " << label;
    }
}

TEST(GameplayInspect, EachEditReachesItsMember) {
    using Arrow = BehaviorTargetArrow;
    ExpectEachEditReachesItsMember<Arrow>({{"Radius", &Arrow::radius},
                                           {"ScaleMin", &Arrow::scaleMin},
                                           {"ScaleMax", &Arrow::scaleMax},
                                           {"MaxDistance", &Arrow::maxDistance}});
    using Gate = BehaviorTurnstile;
    ExpectEachEditReachesItsMember<Gate>({{"Denied Volume", &Gate::deniedVolume},
                                          {"Unlock Volume", &Gate::unlockVolume},
                                          {"Open Idle Volume", &Gate::openIdleVolume},
                                          {"Boost Volume", &Gate::boostVolume}});
    using Indicator = BehaviorTurnstileIndicator;
    ExpectEachEditReachesItsMember<Indicator>({{"Radius", &Indicator::radius},
                                               {"ScaleStartMin", &Indicator::scaleStartMin},
                                               {"ScaleStartMax", &Indicator::scaleStartMax},
                                               {"ScaleFinishMin", &Indicator::scaleFinishMin},
                                               {"ScaleFinishMax", &Indicator::scaleFinishMax},
                                               {"MaxDistance", &Indicator::maxDistance}});
    using Spinner = BehaviorTurnstileSpinner;
    ExpectEachEditReachesItsMember<Spinner>({{"SpinTime", &Spinner::spinTime}, {"SpinRate", &Spinner::spinRate}});
}

// A small level: the skater at the origin, a waiting delivery point to the right.
struct ArrowScene {
    // The objects, their components and the list hold pointers to one another inside this struct,
    // so it must be used where it was built: a copy would still point into the original.
    GameObject player, point, arrowObject;
    std::vector<GameObject*> objects{&player, &point, &arrowObject};
    Transform playerTransform, pointTransform, arrowTransform;
    BehaviorDeliveryPoint waiting;
    BehaviorTargetArrow arrow;

    ArrowScene() {
        Attach(player, playerTransform);
        Attach(point, pointTransform);
        Attach(point, waiting);
        Attach(arrowObject, arrowTransform);
        Attach(arrowObject, arrow);
        // Straight along X from the skater, so the arrow's direction is (1, 0) and its expected
        // place is simply (radius, 0).
        pointTransform.translation = {1000.0f, 0.0f, 0.0f};
        // One scene's list, the objects numbered as the object manager would.
        int id = 0;
        for (GameObject* object : objects) {
            // They all share the one list and get the ids 1, 2 and 3 in list order.
            object->sceneObjects = &objects;
            object->id = ++id;
        }
        player.name = "Object_Player";
        // Init is not called in this scene, so the target and the initialised flag are set by hand
        // before the first Update.
        arrow.target.Set(&point);
        arrow.initialised = true;
    }
    // Links both ways: the component finds its object through `owner`, and the object lists the
    // component. Nothing is allocated, so both must outlive their use. It is static so that tests
    // without an arrow can call it too.
    static void Attach(GameObject& object, Component& component) {
        component.owner = &object;
        object.components.push_back(&component);
    }
};

TEST(GameplayInspect, AnEditedArrowRadiusMovesTheArrowOnItsNextUpdate) {
    // Two radii, so that an arrow which ignored the edit and kept a fixed distance could not pass
    // both times.
    for (const float radius : {40.0f, 300.0f}) {
        ArrowScene scene;
        ScriptedInspectBackend backend;
        backend.numberEdits = {{"Radius", radius}};
        scene.arrow.Inspect();
        scene.arrow.Update(0.016f);
        EXPECT_FLOAT_EQ(scene.arrowTransform.translation.x, radius);
        // Compared with a tolerance because the float comparison used for X allows only a few
        // rounding steps, which next to zero is almost nothing.
        EXPECT_NEAR(scene.arrowTransform.translation.y, 0.0f, 1e-4f);
    }
}

TEST(GameplayInspect, AnEditedSpinRateDrivesTheSpinningRotor) {
    for (const float rate : {-2.0f, 4.5f}) {
        GameObject object;
        Physics physics;
        BehaviorTurnstileSpinner spinner;
        ArrowScene::Attach(object, physics);
        ArrowScene::Attach(object, spinner);
        spinner.spinning = true;
        // Longer than the 0.016 step below, so the spin is still under way when Update sets the
        // physics.
        spinner.spinRemaining = 1.0f;
        ScriptedInspectBackend backend;
        backend.numberEdits = {{"SpinRate", rate}};
        spinner.Inspect();
        spinner.Update(0.016f);
        EXPECT_FLOAT_EQ(physics.angularVelocity, rate);
        // The panel was drawn before Update ran, so this shows the flag as it was set above, not
        // the state after the step.
        EXPECT_EQ(backend.Find("Spinning")->value, "true");
    }
}

TEST(GameplayInspect, DeliveryPointShowsItsSkinOnlyWhenTheChoiceIsOneOfItsNames) {
    struct Case {
        int skinIndex;
        const char* skin;
    };
    // Both valid indices and the nearest bad one on each side: -1, before any choice, and 2, one
    // past the last of the two names. The bad ones must show an empty skin and not read outside
    // the list.
    const Case cases[] = {{-1, ""}, {0, "Red"}, {1, "Blue"}, {2, ""}};
    for (const Case& c : cases) {
        BehaviorDeliveryPoint point;
        JsonDocument own;
        own.Parse(R"({"skinnames": ["Red", "Blue"]})");
        point.Read(own);
        // Set after Read and without Init, which would draw a skin itself, so that the index is
        // the one under test.
        point.skinIndex = c.skinIndex;
        ScriptedInspectBackend backend;
        point.Inspect();
        EXPECT_EQ(backend.Find("skinnames")->value, "Red, Blue");
        EXPECT_EQ(backend.Find("Skin")->value, c.skin) << c.skinIndex;
        EXPECT_EQ(backend.Find("Skin Index")->value, std::to_string(c.skinIndex));
    }
}

TEST(GameplayInspect, LevelStatsShowTheParTimesAsTimesOnlyOnceHandedOver) {
    BehaviorObjectLevelStats stats;
    {
        // This backend goes out of scope before the next one is made. The second drawing is then
        // recorded alone, and the later check that "Par Times" has gone is not answered by this
        // first panel.
        ScriptedInspectBackend backend;
        stats.Inspect();
        EXPECT_EQ(backend.Find("Par Times")->value, "none");
        EXPECT_EQ(backend.Find("Par Time 1"), nullptr);
    }
    // Minutes, seconds and milliseconds, shown padded with zeros: {1, 5, 0} becomes "01:05.000".
    // The fields are numbered from 1, so the first entry is "Par Time 1".
    stats.SetParTimes({ParTime{0, 45, 500}, ParTime{1, 5, 0}, ParTime{2, 0, 250}});
    ScriptedInspectBackend backend;
    stats.Inspect();
    EXPECT_EQ(backend.Find("Par Times"), nullptr);
    EXPECT_EQ(backend.Find("Par Time 1")->value, "00:45.500");
    EXPECT_EQ(backend.Find("Par Time 2")->value, "01:05.000");
    EXPECT_EQ(backend.Find("Par Time 3")->value, "02:00.250");
}

// Sets the members directly, with no Init or Update, so the panels must show exactly what is
// stored. One backend collects all three panels, which works as long as the labels looked up here
// are not shared between them.
TEST(GameplayInspect, RunTimeFieldsShowTheirCurrentValues) {
    BehaviorTimer timer;
    timer.elapsed = 12.5f;
    timer.running = true;
    timer.text = "00:12:500";
    BehaviorLevelGoal goal;
    goal.reached = true;
    goal.rating = 5;
    BehaviorTurnstile gate;
    gate.opened = true;
    gate.turnstileIndex = 2;
    ScriptedInspectBackend backend;
    timer.Inspect();
    goal.Inspect();
    gate.Inspect();
    const std::pair<const char*, const char*> expected[] = {
        {"Running", "true"}, {"Text", "00:12:500"}, {"Reached", "true"},
        {"Rating", "5"},     {"Opened", "true"},   {"Turnstile Index", "2"},
    };
    for (const auto& [label, value] : expected) {
        ASSERT_NE(backend.Find(label), nullptr) << label;
        EXPECT_EQ(backend.Find(label)->value, value) << label;
    }
    // Read back as a number with a small tolerance, so the test does not depend on how many
    // decimals the panel prints.
    EXPECT_NEAR(std::stof(backend.Find("Elapsed")->value), 12.5f, 1e-3f);
}

}  // namespace
