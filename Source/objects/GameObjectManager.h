#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ISystem.h"
#include "engine/JsonRead.h"
#include "objects/ComponentRegistry.h"

class GameObject;

// Builds every live object as a clone of its archetype's template, and owns every object
// record and template for the whole run.
class GameObjectManager : public ISystem {
public:
    using DocumentLoader = std::function<JsonDocument(const std::string&)>;

    std::vector<GameObject*> allObjects;
    std::vector<GameObject*> templates;
    ComponentRegistry registry;  // the templates' components; never updated or drawn
    int lastId = 0;

    // `loadDocument` reads an archetype by name (the scenes' document loader in the game).
    explicit GameObjectManager(DocumentLoader loadDocument);
    ~GameObjectManager() override;
    std::string_view GetName() const override { return "GameObjectManager"; }

    // A new live object of archetype `name`, its components in `sceneRegistry`. The caller
    // appends it to `sceneObjects` and initialises it.
    GameObject* CreateObject(ComponentRegistry& sceneRegistry, std::vector<GameObject*>& sceneObjects,
                             const std::string& name);
    GameObject* CloneObject(const GameObject& source, ComponentRegistry& target, int id);
    // A fresh record with the next id, listed in allObjects and appended to `sceneObjects`.
    GameObject* CreateBlankObject(std::vector<GameObject*>& sceneObjects, int entityType, const std::string& name);

    // The process-wide manager, for components that create objects.
    static GameObjectManager* Instance();

private:
    GameObject* LoadTemplate(const std::string& name);
    DocumentLoader loadDocument;
};
