#include "gameplay/GameplaySceneSteps.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "gameplay/BehaviorObjectLevelStats.h"
#include "gameplay/GhostRunner.h"
#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "scenes/SteamworksSystem.h"

void RegisterGameplaySceneSteps(SceneSystem& scenes) {
    scenes.levels.names = {"Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree"};
    scenes.levels.current = 0;
    scenes.giveParTimes = [](GameObject& object, const ParTimes& times) {
        if (auto* stats = object.Get<BehaviorObjectLevelStats>()) {
            stats->SetParTimes(times);
            return;
        }
        TraceError("SceneSystem", "LoadScene", "\"ParTimes\" given to \"" + object.name + "\", which has no level statistics");
    };
    // Finding the rave room or reaching the credits is an achievement of its own.
    scenes.startSteps.push_back([](SceneSystem&, Scene& scene) {
        auto* achievements = GetEngine().Get<SteamworksSystem>();
        if (!achievements) return;
        if (scene.name == "Scene_RaveRoom") achievements->Unlock(13);
        if (scene.name == "Scene_Credits") achievements->Unlock(12);
    });
    // One runner for the scene system's life: a level's start places its ghost, every tick
    // moves it and keeps the track of the run being recorded.
    auto ghosts = std::make_shared<GhostRunner>();
    scenes.startSteps.push_back([ghosts](SceneSystem& system, Scene& scene) { ghosts->Start(system, scene); });
    scenes.tickEndSteps.push_back([ghosts](SceneSystem& system, Scene& scene) { ghosts->TickEnd(system, scene); });
}
