#pragma once
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObjectManager;

// A named entity made of components. The game object manager owns every record; the
// components belong to their managers.
class GameObject {
public:
    int entityType = 0;
    std::vector<GameObject*>* sceneObjects = nullptr;
    // The manager that made the record, where ids are looked up; null for one made by hand.
    GameObjectManager* objectManager = nullptr;
    bool fromTileMap = false;
    float age = 0.0f;
    std::string name = "DEFAULT NULL";
    std::vector<Component*> components;
    int id = 0;
    bool destroyed = false;

    // The first object of this object's scene with that name, or null.
    GameObject* FindObject(std::string_view objectName) const;
    // The first component of the given type number, or null.
    Component* FindComponent(int type) const;
    template <typename T>
    T* Get() const { return static_cast<T*>(FindComponent(T::TypeNumber)); }
};
