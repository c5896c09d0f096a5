#pragma once
#include <vector>

#include "engine/JsonRead.h"
#include "objects/IdTable.h"

class Component;

// Holds the components of one type, at most one per owner id, and drives them in bulk.
// Components are kept in the order they were added, which is also the update and draw order;
// components added during a walk are first walked in the next one, and one removed during a
// walk is never called again.
class IComponentManager {
public:
    IComponentManager() = default;
    IComponentManager(const IComponentManager&) = delete;
    IComponentManager& operator=(const IComponentManager&) = delete;
    virtual ~IComponentManager();

    // Keeps an earlier component of the same owner; either way the component points here.
    virtual void Add(Component* component);
    // Drops the owner's component, its key, beat and event subscriptions, and deletes it.
    virtual void Remove(int ownerId);
    virtual Component* Create(const JsonValue& document, int ownerId) {
        (void)document;
        (void)ownerId;
        return nullptr;
    }
    virtual void Update(float dt);
    virtual void Draw() {}
    virtual Component* Clone(const Component& source, int ownerId) {
        (void)source;
        (void)ownerId;
        return nullptr;
    }

    Component* Find(int ownerId) const;
    size_t Count() const { return index.Size(); }

    // Every live component in order; safe against adds and removes made by the callee.
    template <typename F>
    void ForEach(F&& call) {
        ++walking;
        const size_t count = order.size();
        for (size_t i = 0; i < count; ++i) {
            if (Component* component = order[i]) call(component);
        }
        if (--walking == 0 && holes * 2 > order.size()) Compact();
    }

protected:
    void DrawAll();
    // Ends a removed component; the typed managers keep its memory for the next one.
    virtual void Destroy(Component* component);

private:
    void Compact();

    std::vector<Component*> order;              // null where a component was removed mid-walk
    IdTable<size_t> index;                      // owner id -> position in order
    int walking = 0;
    size_t holes = 0;
};
