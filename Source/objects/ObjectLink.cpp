#include "objects/ObjectLink.h"

#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"

void ObjectLink::Set(const GameObject* object) { id = object ? object->id : 0; }

GameObject* ObjectLink::Get(const GameObject* from) const {
    if (id == 0 || !from || !from->sceneObjects) return nullptr;
    // Found by id first: a level holds thousands of objects. A record the manager does not know
    // (a freed one, or one made by hand) is looked for in the list as before.
    const GameObjectManager* objects = from->objectManager;
    if (GameObject* object = objects ? objects->FindById(id) : nullptr) {
        if (object->sceneObjects == from->sceneObjects) return object->destroyed ? nullptr : object;
    }
    for (GameObject* object : *from->sceneObjects) {
        if (object->id == id) return object->destroyed ? nullptr : object;
    }
    return nullptr;
}

std::string ObjectLink::Name(const GameObject* from) const {
    const GameObject* object = Get(from);
    return object ? object->name : std::string();
}
