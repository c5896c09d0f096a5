#pragma once
#include "music/BehaviorDance.h"
#include "objects/ComponentManager.h"
#include "scenes/SavedData.h"

// Dancing decorations stand still while motion effects are off.
class BehaviorDanceManager : public ComponentManager<BehaviorDance> {
public:
    void Update(float dt) override {
        if (Options().motion) ComponentManager<BehaviorDance>::Update(dt);
    }
};
