/*
 * Builds and owns one manager per component type, and answers lookups by name or number. The
 * constructor sorts a copy of the type table by update position and asks each entry's maker, or
 * its override, for a manager. A vector keeps that order while a map over the same pointers serves
 * the lookups. Name table and reading order are built once, on first use.
 */
#include "objects/ComponentRegistry.h"

#include <algorithm>
#include <array>

#include "objects/ComponentType.h"
#include "objects/IComponentManager.h"

const char* ComponentTypeName(int typeNumber) {
    static const std::array<const char*, ComponentType::Count> names = [] {
        std::array<const char*, ComponentType::Count> table{};
        // Slots no type fills stay null from the empty initialiser. The index is unchecked here,
        // so every type number must lie from 0 to Count - 1.
        for (const ComponentTypeInfo& info : ComponentTypes()) table[static_cast<size_t>(info.typeNumber)] = info.name;
        return table;
    }();
    if (typeNumber < 0 || typeNumber >= static_cast<int>(names.size())) return nullptr;
    return names[static_cast<size_t>(typeNumber)];
}

const std::vector<int>& ComponentReadingOrder() {
    static const std::vector<int> order = [] {
        std::vector<ComponentTypeInfo> types = ComponentTypes();
        std::sort(types.begin(), types.end(),
                  [](const ComponentTypeInfo& a, const ComponentTypeInfo& b) { return a.readingPosition < b.readingPosition; });
        std::vector<int> numbers;
        for (const ComponentTypeInfo& info : types) numbers.push_back(info.typeNumber);
        return numbers;
    }();
    return order;
}

namespace {

// A static inside a function exists from its first use, whatever the start-up order. The keys are
// views, so a name passed to OverrideMaker must outlive its entry.
std::unordered_map<std::string_view, IComponentManager* (*)()>& Overrides() {
    static std::unordered_map<std::string_view, IComponentManager* (*)()> overrides;
    return overrides;
}

}  // namespace

void ComponentRegistry::OverrideMaker(const char* name, IComponentManager* (*maker)()) { Overrides()[name] = maker; }

void ComponentRegistry::ClearOverrides() { Overrides().clear(); }

ComponentRegistry::ComponentRegistry() {
    std::vector<ComponentTypeInfo> types = ComponentTypes();
    std::sort(types.begin(), types.end(), [](const ComponentTypeInfo& a, const ComponentTypeInfo& b) {
        return a.iterationPosition < b.iterationPosition;
    });
    for (const ComponentTypeInfo& info : types) {
        auto overridden = Overrides().find(info.name);
        auto* maker = overridden != Overrides().end() ? overridden->second : info.makeManager;
        // A type without a maker gets no manager, and Find returns null for it.
        if (!maker) continue;
        IComponentManager* manager = maker();
        managers.emplace_back(info.name, manager);
        byName.emplace(info.name, manager);
    }
}

ComponentRegistry::~ComponentRegistry() {
    // Deletes through the vector alone; the map holds the same pointers and would free them twice.
    for (auto& [name, manager] : managers) delete manager;
}

IComponentManager* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// Goes from number to name to manager, so an unused number gives null.
IComponentManager* ComponentRegistry::FindByType(int typeNumber) const {
    const char* name = ComponentTypeName(typeNumber);
    return name ? Find(name) : nullptr;
}
