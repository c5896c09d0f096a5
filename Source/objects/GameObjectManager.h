#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ISystem.h"
#include "engine/JsonRead.h"
#include "objects/ComponentRegistry.h"
#include "objects/IdTable.h"

class GameObject;

// Builds every live object as a clone of its archetype's template, and owns every object
// record and template. A live record is freed when its scene purges or unloads it; templates
// stay for the whole run, one per archetype file asked for (found again by the name asked for,
// not the document's "Name", so an archetype named differently from its file is read once).
// Ids are never handed out twice, so an id kept across frames finds either its own object or
// nothing.
class GameObjectManager : public ISystem {
public:
    using DocumentLoader = std::function<JsonDocument(const std::string&)>;

    std::vector<GameObject*> allObjects;  // live records, in creation order
    std::vector<GameObject*> templates;  // in load order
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

    // The live record with that id, or null once it has been freed (or never was).
    GameObject* FindById(int id) const;
    // Deletes these live records (their components must already be gone); others are ignored.
    void FreeObjects(const std::vector<GameObject*>& records);

private:
    GameObject* LoadTemplate(const std::string& name);
    // A cleared record: a freed one kept for reuse (its lists keep their memory) or a new one.
    GameObject* NewRecord();
    void Track(GameObject* record);
    DocumentLoader loadDocument;
    std::unordered_map<std::string, GameObject*> templateByArchetype;
    IdTable<GameObject*> liveById;
    std::vector<GameObject*> freeing;  // scratch of FreeObjects, kept so a purge takes no memory
    std::vector<GameObject*> spare;    // freed records kept for reuse, at most kSpareRecords
    static constexpr size_t kSpareRecords = 64;
};
