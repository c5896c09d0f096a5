// A scene marked "ResetMusic" starts the clock and the beat grid again when it starts; others
// leave them running.
#include "audio/AudioSceneSteps.h"

#include <gtest/gtest.h>

#include "audio/TempoTools.h"
#include "engine/Clock.h"
#include "objects/GameObjectManager.h"
#include "scenes/JsonDocuments.h"
#include "scenes/SceneSystem.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

namespace {

// The scene system takes a pointer to the object manager, so objects is declared before scenes: it
// is built first and destroyed after it.
struct AudioSceneStepsTest : EngineFixture {
    ScopedWorkingFolder folder;
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};
};

TEST_F(AudioSceneStepsTest, OnlyASceneThatResetsTheMusicRestartsTheClockAndTheGrid) {
    const struct {
        const char* scene;
        bool restarts;
    } rows[] = {{R"({"SceneName": "Scene_S", "ResetMusic": true, "Objects": []})", true},
                {R"({"SceneName": "Scene_S", "Objects": []})", false}};
    Clock* clock = AddSystem<Clock>();
    TempoTools* tempo = AddSystem<TempoTools>();
    Lend(scenes);
    RegisterAudioSceneSteps(scenes);
    clock->Init();
    tempo->Init();
    for (const auto& row : rows) {
        for (int i = 0; i < 10; ++i) clock->Update(0.5f);
        // A start time of -3.0 marks the grid as untouched: the row that keeps the music must
        // still find exactly this value, the other must find it moved to the current time.
        tempo->startTime = -3.0;
        const double before = clock->total;
        // Guards the restart check: a clock that had never advanced would read 0.0 without any
        // reset.
        ASSERT_GT(before, 1.0);
        WriteDocument("Scene_S", row.scene);
        scenes.LoadScene("Scene_S");
        scenes.Update(0.01f);  // starts the scene
        if (row.restarts) {
            EXPECT_EQ(clock->total, 0.0) << row.scene;
            EXPECT_EQ(tempo->startTime, tempo->Now()) << row.scene;
        } else {
            EXPECT_EQ(clock->total, before) << row.scene;
            EXPECT_EQ(tempo->startTime, -3.0) << row.scene;
        }
        // Both rows use the name Scene_S, so the scene is unloaded and updated away before the
        // next row writes and loads its own document.
        scenes.UnloadScene("Scene_S");
        scenes.Update(0.01f);
    }
}

}  // namespace
