#pragma once
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class IComponentManager;

// The facts of one component type: its name (class name and archetype key), its type number,
// its place in the update order and in the archetype reading order, and how to make its manager
// (null while the type has no class yet).
struct ComponentTypeInfo {
    const char* name;
    int typeNumber;
    int iterationPosition;
    int readingPosition;
    IComponentManager* (*makeManager)();
};

// The manager maker of a table line.
template <typename Manager>
IComponentManager* MakeManager() {
    return new Manager();
}

// Every component type of the game, one line each, in type-number order.
const std::vector<ComponentTypeInfo>& ComponentTypes();
// Name of a type number; null for numbers without a type (30, 31, or out of range).
const char* ComponentTypeName(int typeNumber);
// The type numbers in archetype reading order.
const std::vector<int>& ComponentReadingOrder();

// One manager for every component type that exists, in the fixed update order.
class ComponentRegistry {
public:
    ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;
    ~ComponentRegistry();

    IComponentManager* Find(std::string_view name) const;

    // Tests stand their own component class in for a type: every registry built afterwards
    // uses `maker` for `name` until the override is cleared.
    static void OverrideMaker(const char* name, IComponentManager* (*maker)());
    static void ClearOverrides();
    IComponentManager* FindByType(int typeNumber) const;
    // (name, manager) in update order.
    const std::vector<std::pair<std::string_view, IComponentManager*>>& Managers() const { return managers; }

private:
    std::vector<std::pair<std::string_view, IComponentManager*>> managers;
    std::unordered_map<std::string_view, IComponentManager*> byName;
};
