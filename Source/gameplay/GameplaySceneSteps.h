#pragma once
class SceneSystem;

// Gameplay's part of scene loading: a scene entry's "ParTimes" go to that object's level
// statistics.
void RegisterGameplaySceneSteps(SceneSystem& scenes);
