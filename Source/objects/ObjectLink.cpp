#include "objects/ObjectLink.h"

#include "objects/GameObject.h"

void ObjectLink::Set(const GameObject* object) { id = object ? object->id : 0; }

GameObject* ObjectLink::Get(const GameObject* from) const {
    if (id == 0 || !from || !from->sceneObjects) return nullptr;
    for (GameObject* object : *from->sceneObjects) {
        if (object->id == id) return object->destroyed ? nullptr : object;
    }
    return nullptr;
}

std::string ObjectLink::Name(const GameObject* from) const {
    const GameObject* object = Get(from);
    return object ? object->name : std::string();
}
