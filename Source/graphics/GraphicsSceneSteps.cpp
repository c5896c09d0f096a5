#include "graphics/GraphicsSceneSteps.h"

#include <array>

#include "graphics/BehaviorCameraFollow.h"
#include "graphics/BehaviorParallax.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

void RegisterGraphicsSceneSteps(SceneSystem& scenes) {
    scenes.loadSteps.push_back([](SceneSystem&, Scene&, const JsonValue& document) {
        Graphics* graphics = FindGraphics();
        if (!graphics) return;
        std::array<float, 3> color{graphics->backgroundColor.x, graphics->backgroundColor.y,
                                   graphics->backgroundColor.z};
        if (ReadFloats(document, "BackgroundColor", color)) graphics->SetBackgroundColor(color[0], color[1], color[2]);
        ReadFloat(document, "CameraScale", graphics->cameraScale);
    });
    scenes.startSteps.push_back([](SceneSystem&, Scene& scene) {
        Graphics* graphics = FindGraphics();
        if (!graphics) return;
        // A new scene puts the camera where it begins; it is not drawn travelling there.
        graphics->SnapCamera();
        graphics->viewShake = {};
        if (scene.name == "Scene_MainMenu" || scene.name == "Scene_Win") graphics->cameraPosition = {0.0f, 0.0f};
    });
    // A scene is drawn in the frame it starts, before its first update: the camera is held
    // inside the level and the backgrounds placed for it already, so the first frame is the
    // settled one.
    scenes.startSteps.push_back([](SceneSystem&, Scene& scene) {
        for (GameObject* object : scene.objects) {
            if (auto* follow = object->Get<BehaviorCameraFollow>()) follow->Settle();
        }
        for (GameObject* object : scene.objects) {
            if (auto* parallax = object->Get<BehaviorParallax>()) parallax->Place();
        }
    });
}
