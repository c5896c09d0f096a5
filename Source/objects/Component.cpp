#include "objects/Component.h"

#include "objects/GameObject.h"

// Init runs from the first Update; an override must set initialised, or it runs again on every
// one.
void Component::Update(float) {
    if (!initialised) Init();
}

std::string Component::ListenerOwnerName() const { return owner ? owner->name : std::string(); }

Component* Component::FindSibling(int siblingType) const {
    return owner ? owner->FindComponent(siblingType) : nullptr;
}
