#include "ui/UiSceneSteps.h"

#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "ui/BehaviorUI.h"

void RegisterUiSceneSteps(SceneSystem& scenes) {
    // Init placed them for the camera as it was; the graphics start step may have moved it since.
    scenes.startSteps.push_back([](SceneSystem&, Scene& scene) {
        for (GameObject* object : scene.objects) {
            if (auto* ui = object->Get<BehaviorUI>()) ui->Update(0.0f);
        }
    });
}
