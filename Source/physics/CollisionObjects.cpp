/*
 * Gives each level line a blank object with a default transform and a line collider, and hands the
 * collider to the scene's manager. If the object manager or either component manager is absent,
 * nothing is created.
 */
#include "physics/CollisionObjects.h"

#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/IComponentManager.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "scenes/Scene.h"

namespace {
constexpr int kLineEntityType = 5;

void Attach(GameObject& object, Component* component) {
    component->owner = &object;
    object.components.push_back(component);
}
}  // namespace

void CreateCollisionObjects(Scene& scene, const std::vector<LineSegment>& lines, const std::string& mapName) {
    GameObjectManager* objects = scene.objectManager;
    IComponentManager* transforms = scene.registry.FindByType(Transform::TypeNumber);
    IComponentManager* colliders = scene.registry.FindByType(Collider::TypeNumber);
    if (!objects || !transforms || !colliders) return;
    for (const LineSegment& line : lines) {
        GameObject* object = objects->CreateBlankObject(scene.objects, kLineEntityType, mapName);
        Attach(*object, Transform::AddDefault(*transforms, object->id));
        auto* collider = new Collider();
        collider->shape = Collider::Line;
        // Copies the line whole, so its name and extra kind bits survive.
        collider->segments.push_back(line);
        // Must be set before Add, which looks the collider up by its owner's id.
        collider->ownerId = object->id;
        Attach(*object, collider);
        colliders->Add(collider);
    }
}
