/*
 * Adds one pause step and one resume step to the scene system, both of which set the draw flag of
 * the cursor's sprite.
 */
#include "ui/CursorSceneSteps.h"

#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

void ShowCursorOf(Scene& scene, bool show) {
    GameObject* cursor = scene.FindObject("Cursor");
    // A scene without a cursor object or sprite is left alone.
    if (Sprite* sprite = cursor ? cursor->Get<Sprite>() : nullptr) sprite->doDraw = show;
}

}  // namespace

void RegisterCursorSceneSteps(SceneSystem& scenes) {
    scenes.pauseSteps.push_back([](SceneSystem&, Scene& scene) { ShowCursorOf(scene, false); });
    scenes.resumeSteps.push_back([](SceneSystem&, Scene& scene) { ShowCursorOf(scene, true); });
}
