/*
 * Stores components in a list with an id-to-position index, so walks follow insertion order and
 * lookups go by id. Remove only blanks a list entry, which keeps positions valid for the index and
 * for a walk in progress; Compact later closes the gaps and rewrites the positions.
 */
#include "objects/IComponentManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "objects/Component.h"
#include "objects/GameObject.h"

IComponentManager::~IComponentManager() {
    for (Component* component : order) {
        if (!component) continue;
        GetEngine().ForgetListener(component);
        delete component;
    }
}

void IComponentManager::Add(Component* component) {
    component->manager = this;
    // The index gets the position the component is about to take, so this must come before
    // push_back.
    if (!index.Insert(component->ownerId, order.size())) return;
    order.push_back(component);
}

Component* IComponentManager::Find(int ownerId) const {
    const size_t* position = index.Find(ownerId);
    return position ? order[*position] : nullptr;
}

void IComponentManager::Remove(int ownerId) {
    const size_t* position = index.Find(ownerId);
    if (!position) return;
    const size_t at = *position;
    Component* component = order[at];
    if (!component) return;
    // Key, beat and event subscriptions go first, so no callback reaches a deleted component.
    GetEngine().ForgetListener(component);
    order[at] = nullptr;
    ++holes;
    index.Erase(ownerId);
    if (GameObject* owner = component->owner) {
        auto& list = owner->components;
        auto found = std::find(list.begin(), list.end(), component);
        if (found != list.end()) list.erase(found);
    }
    Destroy(component);
    // Holes keep positions stable; squeeze them out only once they are many.
    if (walking == 0 && holes * 2 > order.size()) Compact();
}

void IComponentManager::Destroy(Component* component) { delete component; }

void IComponentManager::Update(float dt) {
    ForEach([dt](Component* component) { component->Update(dt); });
}

void IComponentManager::DrawAll() {
    ForEach([](Component* component) { component->Draw(); });
}

// Called only with no walk running, since moving entries would make ForEach skip some. With 10
// entries the sixth hole brings it about, as 6 * 2 > 10.
void IComponentManager::Compact() {
    if (holes == 0) return;
    order.erase(std::remove(order.begin(), order.end(), nullptr), order.end());
    holes = 0;
    for (size_t i = 0; i < order.size(); ++i) index.Set(order[i]->ownerId, i);
}
