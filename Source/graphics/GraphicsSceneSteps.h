#pragma once

class SceneSystem;

// Adds the graphics part of loading a scene ("BackgroundColor", "CameraScale") and of starting
// one (menus and the results screen start with the camera at the origin).
void RegisterGraphicsSceneSteps(SceneSystem& scenes);
