#pragma once

class SceneSystem;

// Every scene's raycasts report and clear their results at the end of each tick.
void RegisterRaycastSceneSteps(SceneSystem& scenes);
