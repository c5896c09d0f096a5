#include "ui/UiSceneSteps.h"

#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "ui/BehaviorCursor.h"
#include "ui/BehaviorUI.h"

void RegisterUiSceneSteps(SceneSystem& scenes) {
    // Init placed them for the camera as it was; the graphics start step may have moved it since.
    // The cursor likewise starts where the mouse is, not where its archetype put it.
    scenes.startSteps.push_back([](SceneSystem&, Scene& scene) {
        for (GameObject* object : scene.objects) {
            if (auto* ui = object->Get<BehaviorUI>()) ui->Update(0.0f);
            if (auto* cursor = object->Get<BehaviorCursor>()) cursor->Update(0.0f);
        }
    });
}
