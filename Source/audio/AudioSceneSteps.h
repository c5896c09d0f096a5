#pragma once
class SceneSystem;

// The audio part of starting a scene: one marked "ResetMusic" restarts the game clock and the
// beat grid, after its components' Init and before every other start step.
void RegisterAudioSceneSteps(SceneSystem& scenes);
