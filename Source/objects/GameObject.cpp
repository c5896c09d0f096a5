/*
 * Finds objects by name and components by type number with linear scans; among duplicates the
 * earliest in the list wins, so order matters.
 */
#include "objects/GameObject.h"

#include "objects/Component.h"

GameObject* GameObject::FindObject(std::string_view objectName) const {
    if (!sceneObjects) return nullptr;
    for (GameObject* object : *sceneObjects) {
        if (object->name == objectName) return object;
    }
    return nullptr;
}

Component* GameObject::FindComponent(int type) const {
    for (Component* component : components) {
        if (component->type == type) return component;
    }
    return nullptr;
}
