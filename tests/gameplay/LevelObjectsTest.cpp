// Level objects on their own: which delivery points a turnstile waits for, missing data, the
// records the results helpers read, and the level title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/RandomSource.h"
#include "engine/SaveFolder.h"
#include "gameplay/BehaviorBestTimeTextColor.h"
#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorDestroyWinTime.h"
#include "gameplay/BehaviorLevelNameDisplay.h"
#include "gameplay/BehaviorTargetArrow.h"
#include "gameplay/BehaviorTurnstile.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/SavedData.h"
#include "support/TestSupport.h"

namespace {

// Objects in one list, as a scene holds them, each with a transform at the given x.
struct Level {
    // Add gives every object a pointer to this list, so a Level must stay where it was built: a
    // copy or a move would leave the objects looking at the old list.
    std::vector<GameObject*> objects;
    std::vector<std::unique_ptr<GameObject>> owned;
    // Members are destroyed in reverse order, so the components go first, while the objects they
    // name as owner still exist.
    std::vector<std::unique_ptr<Component>> components;

    // The returned pointer stays good when more objects are added, because the vector holds
    // unique_ptrs and only those move when it grows.
    GameObject* Add(const std::string& name, float x) {
        owned.push_back(std::make_unique<GameObject>());
        GameObject* object = owned.back().get();
        object->name = name;
        object->sceneObjects = &objects;
        // Taken after the push, so ids start at 1 and no two objects in a level share one.
        object->id = static_cast<int>(owned.size());  // numbered as the object manager would
        auto* transform = new Transform();
        transform->translation.x = x;
        Attach(object, transform);
        objects.push_back(object);
        return object;
    }
    // Takes ownership of a component made with new and links it both ways, object to component and
    // component to owner. It does not call Init, so a test can finish placing objects first.
    template <typename T>
    T* Attach(GameObject* object, T* component) {
        component->owner = object;
        object->components.push_back(component);
        components.emplace_back(component);
        return component;
    }
};

// With gates at 100 and 200, the points at 50 and 100 go to the first gate, those at 150 and 200
// to the second, and the one at 250 to neither.
TEST(LevelObjectsTest, ATurnstileWaitsForThePointsUpToItsOwnXAfterThePreviousOne) {
    Level level;
    GameObject* first = level.Add("Turnstile", 100.0f);
    GameObject* second = level.Add("Turnstile", 200.0f);
    GameObject* atFirst = level.Add("DeliveryPoint", 100.0f);
    GameObject* between = level.Add("DeliveryPoint", 150.0f);
    GameObject* atSecond = level.Add("DeliveryPoint", 200.0f);
    level.Add("DeliveryPoint", 250.0f);
    level.Add("DeliveryPoint", 50.0f);
    auto* gateOne = level.Attach(first, new BehaviorTurnstile());
    auto* gateTwo = level.Attach(second, new BehaviorTurnstile());
    TraceCapture trace;  // no scene system: the companions cannot be spawned
    // Init works out the index and the pending points from the objects in the scene list, so every
    // turnstile and delivery point has to be added before it runs.
    gateOne->Init();
    gateTwo->Init();
    EXPECT_EQ(gateOne->turnstileIndex, 0);
    EXPECT_EQ(gateTwo->turnstileIndex, 1);
    // Pending points are stored as links and not as pointers; each one is resolved through the
    // gate's owner.
    const auto pending = [](const BehaviorTurnstile* gate) {
        std::vector<GameObject*> points;
        for (const ObjectLink& link : gate->pendingPoints) points.push_back(link.Get(gate->owner));
        return points;
    };
    // Fatal on a mismatch, since the next check indexes the list. The point at 100 comes before
    // the one at 50 because it was added first: the order is that of the scene list, not of x.
    ASSERT_EQ(gateOne->pendingPoints.size(), 2u);
    EXPECT_EQ(pending(gateOne)[0], atFirst);  // exactly at its x: its own
    EXPECT_EQ(pending(gateTwo), (std::vector<GameObject*>{between, atSecond}));
    EXPECT_NE(trace.Text().find("BehaviorTurnstile | ERROR | Init | Could not spawn TurnstileIndicator"), std::string::npos);
    EXPECT_NE(trace.Text().find("BehaviorTurnstile | ERROR | Init | A turnstile needs a Collider"), std::string::npos);
    // Still a working gate: served points open it.
    for (GameObject* point : pending(gateOne)) level.Attach(point, new BehaviorDeliveryPoint())->delivered = true;
    // Both points were marked delivered by hand, without running Init on them, and a single step
    // is enough for the gate to notice.
    gateOne->Update(0.01f);
    EXPECT_TRUE(gateOne->opened);
}

// The turnstile at 300 shares the point's x and is not counted, which leaves only the one at 100
// and so index 1. That matches the turnstile's own rule, where a point exactly at its x belongs to
// it.
TEST(LevelObjectsTest, ADeliveryPointCountsTurnstilesBeforeItAndNeedsSkinNames) {
    Level level;
    level.Add("Turnstile", 100.0f);
    level.Add("Turnstile", 300.0f);
    GameObject* object = level.Add("DeliveryPoint", 300.0f);
    auto* point = level.Attach(object, new BehaviorDeliveryPoint());
    TraceCapture trace;
    point->Init();
    EXPECT_EQ(point->turnstileIndex, 1);
    // With no names to choose from the index stays at -1, so it cannot be mistaken for the first
    // skin.
    EXPECT_EQ(point->skinIndex, -1);
    EXPECT_NE(trace.Text().find("BehaviorDeliveryPoint | ERROR | Init | A delivery point needs at least one name in \"skinnames\""),
              std::string::npos);
}

// The 7 in the list is not a string and is passed over, so three entries give two skins and the
// chosen index must be 0 or 1.
TEST(LevelObjectsTest, SkinsAreChosenFromTheNamesOnly) {
    rapidjson::Document own = ParseJson(R"({"skinnames": ["Customer01", 7, "Customer03"]})");
    BehaviorDeliveryPoint point;
    point.Read(own);
    ASSERT_EQ(point.skinCount, 2);
    RandomSource::For(RandomSource::Purpose::Skins).Seed(3);
    std::vector<int> chosen;
    for (int i = 0; i < 20; ++i) {
        // Each round copies the point that has already read its data, so the names come along and
        // only the choice made in Init differs.
        BehaviorDeliveryPoint copy(point);
        copy.Init();
        EXPECT_GE(copy.skinIndex, 0);
        EXPECT_LT(copy.skinIndex, 2);
        chosen.push_back(copy.skinIndex);
    }
    // The skins come from their own seeded source: the same seed, the same skins.
    RandomSource::For(RandomSource::Purpose::Skins).Seed(3);
    for (int i = 0; i < 20; ++i) {
        BehaviorDeliveryPoint copy(point);
        copy.Init();
        EXPECT_EQ(copy.skinIndex, chosen[static_cast<size_t>(i)]) << i;
    }
    // Both skins must turn up among the twenty draws, or a choice stuck on one index would pass
    // the range checks. The fixed seed makes this outcome repeatable.
    EXPECT_NE(std::count(chosen.begin(), chosen.end(), 0), 0);
    EXPECT_NE(std::count(chosen.begin(), chosen.end(), 1), 0);
}

TEST(LevelObjectsTest, TheArrowIsLargestNearItsTargetAndNeverDividesByZero) {
    // With limits 20 and 80 and a range of 3000, the expected scales fit 20 * 3000 / distance held
    // between the limits: 1500 gives 40, 750 gives exactly 80, and 9000 would give 6.7 but stays
    // at 20. Distance 0 has to come out as the upper limit.
    struct Case {
        float distance, scale;
    } cases[] = {{0.0f, 80.0f}, {100.0f, 80.0f}, {750.0f, 80.0f}, {1500.0f, 40.0f}, {3000.0f, 20.0f}, {9000.0f, 20.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BehaviorTargetArrow::ScaleAt(c.distance, 20.0f, 80.0f, 3000.0f), c.scale) << c.distance;
    }
}

TEST(LevelObjectsTest, LevelTitlesDropTheScenePrefixAndSpaceTheLevelNumber) {
    // The last case has neither a prefix nor a number: nothing is cut, and the space still follows
    // "Level".
    const std::pair<const char*, const char*> cases[] = {
        {"Scene_LevelTwo", "Level Two"}, {"Scene_Tutorial", "Tutorial"}, {"Scene_LevelOne", "Level One"}, {"Level", "Level "}};
    for (const auto& [scene, title] : cases) EXPECT_EQ(BehaviorLevelNameDisplay::TitleOf(scene), title);
}

struct RecordsTest : ::testing::Test {
    ScopedWorkingFolder folder;
    void SetUp() override {
        std::filesystem::create_directories("Save");
        SetSaveFolderPath("Save/");
    }
    // The save folder path is set through a free function and not held by the fixture, so it is
    // put back here to keep "Save/" from reaching later tests.
    void TearDown() override { SetSaveFolderPath(""); }

    // Both helpers on one object with a sprite; whether each acted.
    std::pair<bool, bool> Helpers() {
        GameObject object;
        Sprite sprite;
        sprite.owner = &object;
        BehaviorBestTimeTextColor color;
        BehaviorDestroyWinTime destroy;
        color.owner = &object;
        destroy.owner = &object;
        // The sprite is in the list before either Init runs, since the colour helper reaches it
        // through the shared owner.
        object.components = {&sprite, &color, &destroy};
        color.Init();
        destroy.Init();
        // Locals are destroyed in reverse order, so the object outlives the three components.
        // Clearing the list keeps it from holding pointers to components that are already gone.
        object.components.clear();
        return {sprite.color.x == 1.0f && sprite.color.y == 0.9f, object.destroyed};
    }
};

TEST_F(RecordsTest, TheNewBestHelpersActWhenTheRunIsTheRecordAndWithoutRecords) {
    // Without a last level both helpers act. A total of 17 equal to the record of 17 counts as the
    // new best, while 19 against 17 is slower and leaves both idle.
    const std::pair<const char*, bool> cases[] = {
        {R"({"Name": "Stats_Records"})", true},
        {R"({"Name": "Stats_Records", "LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": 17.0, "Scene_TutorialRecord": 17.0})", true},
        {R"({"Name": "Stats_Records", "LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": 19.0, "Scene_TutorialRecord": 17.0})", false},
    };
    for (const auto& [records, acts] : cases) {
        // Written before Helpers is called, because the helpers look at the records during Init.
        WriteWholeFile("Save/Stats_Records.json", records);
        EXPECT_EQ(Helpers(), std::make_pair(acts, acts)) << records;
    }
}

TEST_F(RecordsTest, RecordsOfTheWrongTypeAreReportedReplacedAndNeverTruncated) {
    WriteWholeFile("Save/Stats_Records.json",
                   R"({"Name": "Stats_Records", "LastLevel": 4, "Scene_TutorialRecord": "fast", "Scene_TutorialTotal": [1]})");
    TraceCapture trace;
    EXPECT_EQ(Helpers(), std::make_pair(true, true));  // nothing readable: 0 >= 0
    // The stored record is text and the stored total is an array, so neither can be compared with
    // 18.5; the run has to replace both, and the level name has to replace the number 4.
    SaveRecord(18.5f, 22.0f, "Scene_Tutorial");
    EXPECT_NE(trace.Text().find("\"LastLevel\" in the records is not a string"), std::string::npos);
    EXPECT_NE(trace.Text().find("SavedData | ERROR | SaveRecord | \"Scene_TutorialRecord\" is not a number"), std::string::npos);
    rapidjson::Document saved = ParseJson(ReadWholeFile("Save/Stats_Records.json").c_str());
    // Fatal on failure, because looking up members by name is only valid on a JSON object.
    ASSERT_TRUE(saved.IsObject());
    EXPECT_FLOAT_EQ(saved["Scene_TutorialRecord"].GetFloat(), 18.5f);
    EXPECT_FLOAT_EQ(saved["Scene_TutorialTotal"].GetFloat(), 18.5f);
    EXPECT_STREQ(saved["LastLevel"].GetString(), "Scene_Tutorial");
}

}  // namespace
