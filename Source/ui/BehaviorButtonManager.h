#pragma once
#include "objects/ComponentManager.h"
#include "ui/BehaviorButton.h"
#include "ui/MenuFocus.h"

// A screen's buttons with the keys' focus over them: the focus takes its tick first, so every
// button and widget sees this tick's focus and key presses in its own update.
class BehaviorButtonManager : public ComponentManager<BehaviorButton> {
public:
    MenuFocus focus{*this};

    void Update(float dt) override {
        focus.Step();
        ComponentManager<BehaviorButton>::Update(dt);
    }
};
