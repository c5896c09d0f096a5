#include "objects/InspectObject.h"

#include "engine/InspectFields.h"
#include "objects/Component.h"
#include "objects/ComponentRegistry.h"
#include "objects/GameObject.h"

void InspectObject(GameObject& object) {
    IInspectBackend* backend = InspectFields::Installed();
    if (!backend) return;
    for (Component* component : object.components) {
        if (!component) continue;
        const char* name = ComponentTypeName(component->type);
        if (backend->BeginSection(name ? name : "Component", component)) component->Inspect();
        backend->EndSection();
    }
}
