#pragma once
// A scene's managers and objects built by hand, for the physics tests and benchmark: objects
// get exactly the components a case needs, and a frame runs the managers in the game's order.
#include <string>
#include <vector>

#include "objects/ComponentRegistry.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/IComponentManager.h"
#include "objects/Transform.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/Collider.h"
#include "physics/ColliderManager.h"
#include "physics/CollisionObjects.h"
#include "physics/Physics.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"

class PhysicsWorld {
public:
    GameObjectManager objectManager{LoadDocument};
    Scene scene;

    PhysicsWorld() { scene.objectManager = &objectManager; }

    // The manager is picked by the static type T, so pass a pointer to the concrete class, not to
    // Component. That type needs a manager in the registry already. Init does not run here; Start
    // does that.
    template <typename T>
    T* Attach(GameObject* object, T* component) {
        component->ownerId = object->id;
        component->owner = object;
        object->components.push_back(component);
        scene.registry.FindByType(T::TypeNumber)->Add(component);
        return component;
    }

    GameObject* Make(const std::string& name, float x, float y, int entityType = 0) {
        GameObject* object = objectManager.CreateBlankObject(scene.objects, entityType, name);
        Attach(object, new Transform())->translation = {x, y, 0.0f};
        return object;
    }

    Collider* Shape(GameObject* object, int shape, float width, float height, float radius = 0.0f) {
        auto* collider = new Collider();
        collider->shape = shape;
        collider->width = width;
        collider->height = height;
        collider->radius = radius;
        return Attach(object, collider);
    }

    // A player-sized mover: transform, physics, a 100 x 170 box and the raycasts.
    GameObject* Mover(float x, float y, int entityType = 1) {
        GameObject* object = Make("Mover", x, y, entityType);
        Attach(object, new Physics());
        Shape(object, Collider::Box, 100.0f, 170.0f);
        Attach(object, new BehaviorRaycasts());
        return object;
    }

    void Lines(const std::vector<LineSegment>& lines) { CreateCollisionObjects(scene, lines, "Level_Test"); }

    // The scene's first update: every component's Init.
    void Start() {
        for (const auto& [name, manager] : scene.registry.Managers()) {
            manager->ForEach([](Component* component) {
                if (component->initialised) return;
                component->Init();
                component->initialised = true;
            });
        }
    }
    void UpdateAll(float dt) {
        for (const auto& [name, manager] : scene.registry.Managers()) manager->Update(dt);
    }
    void DrawAll() {
        for (const auto& [name, manager] : scene.registry.Managers()) manager->Draw();
    }
    // What the scene system does at the end of a tick: the raycasts report and clear.
    void EndTick() {
        if (IComponentManager* rays = scene.registry.FindByType(BehaviorRaycasts::TypeNumber))
            rays->ForEach([](Component* c) { static_cast<BehaviorRaycasts*>(c)->EndTick(); });
    }
    void Frame(float dt) {
        UpdateAll(dt);
        EndTick();
        DrawAll();
    }
    ColliderManager& Colliders() { return *static_cast<ColliderManager*>(scene.registry.FindByType(Collider::TypeNumber)); }
};
