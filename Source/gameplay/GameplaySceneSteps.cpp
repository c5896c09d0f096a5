/*
 * Fills the scene system's giveParTimes hook, which passes par times on to an object's level
 * statistics, or writes a trace line naming the object if it has none.
 */
#include "gameplay/GameplaySceneSteps.h"

#include "engine/Trace.h"
#include "gameplay/BehaviorObjectLevelStats.h"
#include "objects/GameObject.h"
#include "scenes/SceneSystem.h"

void RegisterGameplaySceneSteps(SceneSystem& scenes) {
    scenes.giveParTimes = [](GameObject& object, const ParTimes& times) {
        if (auto* stats = object.Get<BehaviorObjectLevelStats>()) {
            stats->SetParTimes(times);
            return;
        }
        TraceError("SceneSystem", "LoadScene", "\"ParTimes\" given to \"" + object.name + "\", which has no level statistics");
    };
}
