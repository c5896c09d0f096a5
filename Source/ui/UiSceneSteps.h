#pragma once

class SceneSystem;

// A scene's screen-anchored objects and its cursor are placed again once its start has settled
// the camera, so the first frame drawn shows them where every later frame does.
void RegisterUiSceneSteps(SceneSystem& scenes);
