/*
 * Looks up a scene's objects by name, the first match in list order winning, and strips an
 * object's components by its id.
 */
#include "scenes/Scene.h"

#include "objects/GameObject.h"
#include "objects/IComponentManager.h"

GameObject* Scene::FindObject(std::string_view objectName) const {
    for (GameObject* object : objects) {
        if (object->name == objectName) return object;
    }
    return nullptr;
}

void Scene::RemoveComponentsOf(const GameObject& object) {
    for (const auto& [typeName, manager] : registry.Managers()) manager->Remove(object.id);
}
