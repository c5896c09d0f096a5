/*
 * Declares a component that holds its text and a pointer to the sprite showing it.
 */
#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class Sprite;

// The package counter on screen; a placeholder that shows "0/0" until deliveries are counted.
class BehaviorPackageHUD : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorPackageHUD;
    static constexpr const char* TypeName = "BehaviorPackageHUD";
    // Upper bound for the text, counting one place that stays unused.
    static constexpr size_t textSize = 32;

    std::string text;
    // Borrowed, not owned. A clone copies the pointer and holds the original's sprite until its
    // own Init runs.
    Sprite* sprite = nullptr;

    BehaviorPackageHUD() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorPackageHUD(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};

using BehaviorPackageHUDManager = ComponentManager<BehaviorPackageHUD>;
