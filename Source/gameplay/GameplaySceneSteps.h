#pragma once
class SceneSystem;

// Gameplay's part of scenes: the levels in play order, a scene entry's "ParTimes" go to that
// object's level statistics, and starting the rave room or the credits unlocks its achievement.
void RegisterGameplaySceneSteps(SceneSystem& scenes);
