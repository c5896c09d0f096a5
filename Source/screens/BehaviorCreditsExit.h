/*
 * Declares a component without settings of its own: Read takes nothing from the JSON, and the work
 * is split between subscribing in Init and reacting in OnKey.
 */
#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// Escape or Space leaves the credits for the main menu.
class BehaviorCreditsExit : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCreditsExit;
    static constexpr const char* TypeName = "BehaviorCreditsExit";

    BehaviorCreditsExit() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorCreditsExit(*this); }
    void Read(const JsonValue&) {}
    void Init() override;
    void OnKey(int key, int event) override;
    void Inspect() override;
};
