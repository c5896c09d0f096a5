#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/ComponentRegistry.h"

class GameObject;
class GameObjectManager;
class TileMap;

// One loaded scene file: its own managers and its objects.
class Scene {
public:
    ComponentRegistry registry;
    std::vector<GameObject*> objects;
    // Makes and owns the scene's object records; null for a scene made by hand.
    GameObjectManager* objectManager = nullptr;
    bool unloadRequested = false;
    std::shared_ptr<TileMap> tileMap;  // shared_ptr: the scene system never needs the full type
    bool resetMusic = false;
    std::string name;
    bool active = true;
    bool initialised = false;
    bool isLevel = false;  // has a level goal (an object given par times): its runs are recorded

    GameObject* FindObject(std::string_view objectName) const;
    // Removes the object's components from every manager of this scene.
    void RemoveComponentsOf(const GameObject& object);
};
