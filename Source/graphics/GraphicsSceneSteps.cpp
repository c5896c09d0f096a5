#include "graphics/GraphicsSceneSteps.h"

#include <array>

#include "graphics/Graphics.h"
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
        if (scene.name != "Scene_MainMenu" && scene.name != "Scene_Win") return;
        if (Graphics* graphics = FindGraphics()) graphics->cameraPosition = {0.0f, 0.0f};
    });
}
