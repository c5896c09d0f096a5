#pragma once
#include "music/BehaviorMusicControl.h"
#include "objects/ComponentManager.h"

// A control may carry its "Type" in its own member or in the object itself, so creation sees
// the whole object document.
class BehaviorMusicControlManager : public ComponentManager<BehaviorMusicControl> {
public:
    Component* Create(const JsonValue& document, int ownerId) override {
        auto* control = new BehaviorMusicControl();
        control->ReadObject(document);
        control->ownerId = ownerId;
        Add(control);
        return control;
    }
};
