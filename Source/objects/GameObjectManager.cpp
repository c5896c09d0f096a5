/*
 * Turns archetype documents into live game objects and recycles their records. CreateObject looks
 * up or loads a template, CloneObject copies its components into a scene's registry, and Track
 * files the record in allObjects and liveById, which FindById and FreeObjects rely on. FreeObjects
 * undoes Track and hands records to `spare`, from which NewRecord takes them again. CloneObject by
 * itself does not track its result.
 */
#include "objects/GameObjectManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/IComponentManager.h"

GameObjectManager::GameObjectManager(DocumentLoader loadDocument) : loadDocument(std::move(loadDocument)) {}

GameObjectManager::~GameObjectManager() {
    // FreeObjects takes a record out of allObjects before it puts it in `spare`, so the lists
    // share no record and none is deleted twice.
    for (GameObject* object : allObjects) delete object;
    for (GameObject* object : templates) delete object;
    for (GameObject* object : spare) delete object;
    // The registry's destructor then deletes the template components.
}

GameObject* GameObjectManager::CreateObject(ComponentRegistry& sceneRegistry, std::vector<GameObject*>& sceneObjects,
                                            const std::string& name) {
    // The first request for a name uses two ids, later ones use one: from lastId 0 the template is
    // given 1 and its clone 2, and the next clone of that name gets 3.
    ++lastId;
    GameObject*& found = templateByArchetype[name];
    if (!found) {
        found = LoadTemplate(name);
        ++lastId;
    }
    GameObject* clone = CloneObject(*found, sceneRegistry, lastId);
    clone->sceneObjects = &sceneObjects;
    Track(clone);
    return clone;
}

GameObject* GameObjectManager::LoadTemplate(const std::string& name) {
    auto* record = new GameObject();
    JsonDocument document = loadDocument ? loadDocument(name) : JsonDocument();
    // A null document still leaves a record without components, which is cached like any other, so
    // the name is not loaded again.
    if (!document.IsNull()) {
        record->id = lastId;
        ReadString(document, "Name", record->name);
        ReadInt(document, "EntityType", record->entityType);
        for (int typeNumber : ComponentReadingOrder()) {
            const char* typeName = ComponentTypeName(typeNumber);
            if (!JsonMember(document, typeName)) continue;
            IComponentManager* manager = registry.Find(typeName);
            if (!manager) continue;  // no class for this type yet
            Component* component = manager->Create(document, record->id);
            if (!component) continue;
            component->owner = record;
            record->components.push_back(component);
        }
    }
    templates.push_back(record);
    return record;
}

GameObject* GameObjectManager::NewRecord() {
    GameObject* record = nullptr;
    if (spare.empty()) {
        record = new GameObject();
    } else {
        record = spare.back();
        spare.pop_back();
    }
    record->objectManager = this;
    return record;
}

GameObject* GameObjectManager::CloneObject(const GameObject& source, ComponentRegistry& target, int id) {
    GameObject* record = NewRecord();
    record->name = source.name;
    record->id = id;
    record->entityType = source.entityType;
    for (Component* component : source.components) {
        const char* typeName = ComponentTypeName(component->type);
        // The copy must belong to the target registry's manager, not the template's. A type
        // without one there is traced and left out, and the clone keeps the rest.
        IComponentManager* manager = typeName ? target.Find(typeName) : nullptr;
        if (!manager) {
            GetEngine().trace << "ERROR IN GAME OBJECT CLONE: COMPONENT MANAGER LIKELY DOES NOT EXIST";
            GetEngine().trace.flush();
            continue;
        }
        Component* copy = manager->Clone(*component, id);
        if (!copy) continue;
        copy->owner = record;
        record->components.push_back(copy);
    }
    return record;
}

GameObject* GameObjectManager::CreateBlankObject(std::vector<GameObject*>& sceneObjects, int entityType,
                                                 const std::string& name) {
    GameObject* record = NewRecord();
    record->id = ++lastId;
    record->entityType = entityType;
    record->name = name;
    record->sceneObjects = &sceneObjects;
    Track(record);
    sceneObjects.push_back(record);
    return record;
}

void GameObjectManager::Track(GameObject* record) {
    allObjects.push_back(record);
    liveById.Set(record->id, record);
}

GameObject* GameObjectManager::FindById(int id) const {
    GameObject* const* found = liveById.Find(id);
    return found ? *found : nullptr;
}

void GameObjectManager::FreeObjects(const std::vector<GameObject*>& records) {
    freeing.clear();
    for (GameObject* record : records) {
        // Comparing the pointer as well as the id skips records this manager does not track, and
        // the erase below makes a second mention of the same record harmless.
        GameObject* const* found = liveById.Find(record->id);
        if (!found || *found != record) continue;
        liveById.Erase(record->id);
        freeing.push_back(record);
    }
    if (freeing.empty()) return;
    // Sorted by address so that each test below is a binary search; erase_if keeps the remaining
    // objects in creation order.
    std::sort(freeing.begin(), freeing.end());
    std::erase_if(allObjects,
                  [&](GameObject* record) { return std::binary_search(freeing.begin(), freeing.end(), record); });
    // Particles come and go every second: a few records are kept and cleared instead of freed.
    for (GameObject* record : freeing) {
        if (spare.size() >= kSpareRecords) {
            delete record;
            continue;
        }
        // The string and the vector are moved out before the reset and put back emptied, so their
        // capacity survives for the next object that NewRecord hands out.
        std::string name = std::move(record->name);
        std::vector<Component*> list = std::move(record->components);
        *record = GameObject();
        name.assign(record->name);
        list.clear();
        record->name = std::move(name);
        record->components = std::move(list);
        spare.push_back(record);
    }
}
