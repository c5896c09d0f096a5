/*
 * Gives scenes flagged resetMusic a fresh start by running Init again on the clock and then on
 * TempoTools, whichever of them are registered.
 */
#include "audio/AudioSceneSteps.h"

#include "audio/TempoTools.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

void RegisterAudioSceneSteps(SceneSystem& scenes) {
    // Inserted at the front, so steps already registered run after it.
    scenes.startSteps.insert(scenes.startSteps.begin(), [](SceneSystem&, Scene& scene) {
        if (!scene.resetMusic) return;
        Engine& engine = GetEngine();
        if (Clock* clock = engine.Get<Clock>()) clock->Init();
        if (TempoTools* tempo = engine.Get<TempoTools>()) tempo->Init();
    });
}
