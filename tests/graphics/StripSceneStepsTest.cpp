// Background strips repeat across the level's width, within bounds.
#include "graphics/StripSceneSteps.h"

#include <gtest/gtest.h>

#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "support/TestSupport.h"

namespace {

// The scene system keeps the address of the object manager, so the manager is declared first: it
// is built before the scene system and destroyed after it.
struct StripSceneStepsTest : ::testing::Test {
    ScopedWorkingFolder folder;
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};
};

TEST_F(StripSceneStepsTest, StripsRepeatAcrossTheLevelWidth) {
    WriteDocument("Object_Strip", R"({"Name": "Object_Strip", "EntityType": 7, "Transform": {"Translation": [10, 20, -50], "Scale": [1024, 300]}})");
    WriteDocument("Scene_Strips", R"({"SceneName": "Scene_Strips", "Objects": [{"Name": "Object_Strip"}]})");
    // Stands in for a level that sets its own size. It is added before the strip steps because
    // they need the width to work out the number of copies.
    scenes.loadSteps.push_back([](SceneSystem& system, Scene&, const JsonValue&) { system.levelSize = {5120, 1280}; });
    RegisterStripSceneSteps(scenes);
    scenes.LoadScene("Scene_Strips");
    Scene* scene = scenes.scenes[0];
    ASSERT_EQ(scene->objects.size(), 6u);
    // 5120 / 1024 gives 5 copies, so 6 objects with the strip itself. They run left to right from
    // the strip's own x, 10, 1034 and so on up to 5130, and keep its y and z.
    for (int i = 0; i < 6; ++i) {
        auto* t = scene->objects[static_cast<size_t>(i)]->Get<Transform>();
        EXPECT_EQ(t->translation.x, 10.0f + 1024.0f * static_cast<float>(i));
        EXPECT_EQ(t->translation.y, 20.0f);
        EXPECT_EQ(t->translation.z, -50.0f);
    }
}

// A hair-thin or tiny strip used to make millions of copies and run the machine out of memory.
TEST_F(StripSceneStepsTest, StripCopiesAreBounded) {
    // 63.9 and 64 sit on either side of the narrowest width that is repeated. At 64 a 5120 wide
    // level takes 80 copies, hence 81 objects, while 1e9 / 64 would be 15,625,000 and is cut to
    // 1000. The last width gives a quotient near 3.3e35, which fits no integer type, so the limit
    // has to apply before the count is converted from floating point.
    const struct {
        const char* scale;
        float levelWidth;
        size_t objects;  // the strip and its copies
        const char* traced;
    } cases[] = {
        {"0.001", 5120, 1, "is 0.001000 units wide, less than 64; it is not repeated"},
        {"63.9", 5120, 1, "less than 64; it is not repeated"},
        {"64", 5120, 81, ""},
        {"64", 1e9f, 1001, "would need more than 1000 copies to cross the level; only 1000 are made"},
        {"1024", 3.4e38f, 1001, "only 1000 are made"},
    };
    for (const auto& c : cases) {
        WriteDocument("Object_Strip", std::string(R"({"Name": "Object_Strip", "EntityType": 7, "Transform": {"Scale": [)") +
                                          c.scale + ", 300]}}");
        WriteDocument("Scene_Strips", R"({"SceneName": "Scene_Strips", "Objects": [{"Name": "Object_Strip"}]})");
        // Load steps stay registered in a scene system, so sharing the fixture's one would run the
        // width steps of earlier cases again.
        GameObjectManager freshObjects{LoadDocument};
        SceneSystem freshScenes{&freshObjects};
        const float width = c.levelWidth;
        freshScenes.loadSteps.push_back([width](SceneSystem& system, Scene&, const JsonValue&) { system.levelSize = {width, 1280}; });
        RegisterStripSceneSteps(freshScenes);
        // Starts after the setup, so the text holds only what the load itself writes.
        TraceCapture trace;
        freshScenes.LoadScene("Scene_Strips");
        ASSERT_EQ(freshScenes.scenes.size(), 1u);
        EXPECT_EQ(freshScenes.scenes[0]->objects.size(), c.objects) << c.scale << " " << c.levelWidth;
        if (*c.traced) {
            EXPECT_NE(trace.Text().find(std::string("Strips | ERROR | Repeat | Strip \"Object_Strip\" ")),
                      std::string::npos) << trace.Text();
            EXPECT_NE(trace.Text().find(c.traced), std::string::npos) << trace.Text();
        } else {
            // A strip of exactly the smallest width must load without a single line, not merely
            // without the strip error.
            EXPECT_EQ(trace.Text(), "");
        }
    }
}

}  // namespace

namespace {

// Repeating is the graphics step's: the scene system alone loads a strip once.
TEST_F(StripSceneStepsTest, WithoutTheStepAStripStaysOneObject) {
    WriteDocument("Object_Strip", R"({"Name": "Object_Strip", "EntityType": 7, "Transform": {"Scale": [1024, 300]}})");
    WriteDocument("Scene_Strips", R"({"SceneName": "Scene_Strips", "Objects": [{"Name": "Object_Strip"}]})");
    // The same strip and level width give six objects once the strip steps are registered, so the
    // single object here comes from their absence and not from a missing level size.
    scenes.loadSteps.push_back([](SceneSystem& system, Scene&, const JsonValue&) { system.levelSize = {5120, 1280}; });
    scenes.LoadScene("Scene_Strips");
    ASSERT_EQ(scenes.scenes.size(), 1u);
    EXPECT_EQ(scenes.scenes[0]->objects.size(), 1u);
}

}  // namespace
