#include "screens/BehaviorSecretLevels.h"

#include <GLFW/glfw3.h>

#include <algorithm>

#include "engine/Input.h"
#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "ui/UiServices.h"

void BehaviorSecretLevels::Init() {
    if (Input* input = FindInput()) {
        input->AddListenerEvent(this, GLFW_KEY_K, KeyPressed);
        input->AddListenerEvent(this, GLFW_KEY_R, KeyPressed);
    }
    Component::Init();
}

void BehaviorSecretLevels::OnKey(int key, int event) {
    if (event != KeyPressed || !owner) return;
    const SceneSystem* scenes = FindScenes();
    if (!scenes || scenes->scenes.empty()) return;
    const Scene* top = scenes->scenes.back();
    const bool ownSceneOnTop = top->active && !top->unloadRequested &&
                               std::find(top->objects.begin(), top->objects.end(), owner) != top->objects.end();
    if (!ownSceneOnTop) return;
    if (key == GLFW_KEY_K) GoToScene("Scene_AudioDemos", TypeName);
    if (key == GLFW_KEY_R) GoToScene("Scene_RaveRoom", TypeName);
}

