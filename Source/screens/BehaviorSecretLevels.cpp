/*
 * Registers for two keys at Init and turns a press of either into a scene change. Each press is
 * first checked against the scene list, so the owner's place in it decides whether the key counts.
 */
#include "screens/BehaviorSecretLevels.h"

#include "engine/Keys.h"

#include <algorithm>

#include "engine/Input.h"
#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "ui/UiServices.h"

void BehaviorSecretLevels::Init() {
    if (Input* input = FindInput()) {
        input->AddListenerEvent(this, Key::K, KeyPressed);
        input->AddListenerEvent(this, Key::R, KeyPressed);
    }
    Component::Init();
}

void BehaviorSecretLevels::OnKey(int key, int event) {
    if (event != KeyPressed || !owner) return;
    const SceneSystem* scenes = FindScenes();
    if (!scenes || scenes->scenes.empty()) return;
    const Scene* top = scenes->scenes.back();
    // The last scene in the list must hold this very object, compared by pointer. A scene already
    // asked to unload no longer counts, even while it is still active.
    const bool ownSceneOnTop = top->active && !top->unloadRequested &&
                               std::find(top->objects.begin(), top->objects.end(), owner) != top->objects.end();
    if (!ownSceneOnTop) return;
    if (key == Key::K) GoToScene("Scene_AudioDemos", TypeName);
    if (key == Key::R) GoToScene("Scene_RaveRoom", TypeName);
}

