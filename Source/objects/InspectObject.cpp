/*
 * Walks an object's components and hands each to the inspector back end as a section; without an
 * installed back end nothing runs, not even `beforeSection`.
 */
#include "objects/InspectObject.h"

#include "engine/InspectFields.h"
#include "objects/Component.h"
#include "objects/ComponentRegistry.h"
#include "objects/GameObject.h"

void InspectObject(GameObject& object, const std::function<void(size_t index, Component&)>& beforeSection) {
    IInspectBackend* backend = InspectFields::Installed();
    if (!backend) return;
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* component = object.components[i];
        if (!component) continue;
        if (beforeSection) beforeSection(i, *component);
        const char* name = ComponentTypeName(component->type);
        if (backend->BeginSection(name ? name : "Component", component)) component->Inspect();
        // Runs even when BeginSection returned false, so begin and end stay paired.
        backend->EndSection();
    }
}
