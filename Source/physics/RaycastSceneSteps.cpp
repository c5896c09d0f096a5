/*
 * Registers an end-of-tick callback that looks up the scene's raycast manager by type number and
 * calls EndTick on its components, passing over scenes without such a manager.
 */
#include "physics/RaycastSceneSteps.h"

#include "objects/IComponentManager.h"
#include "physics/BehaviorRaycasts.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

void RegisterRaycastSceneSteps(SceneSystem& scenes) {
    scenes.tickEndSteps.push_back([](SceneSystem&, Scene& scene) {
        IComponentManager* raycasts = scene.registry.FindByType(BehaviorRaycasts::TypeNumber);
        if (!raycasts) return;
        raycasts->ForEach([](Component* component) { static_cast<BehaviorRaycasts*>(component)->EndTick(); });
    });
}
