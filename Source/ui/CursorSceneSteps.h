#pragma once

class SceneSystem;

// Pausing a scene hides its "Cursor" object's sprite; resuming shows it again.
void RegisterCursorSceneSteps(SceneSystem& scenes);
