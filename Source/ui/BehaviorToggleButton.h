#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

// Flips one setting (fullscreen, flashing or motion effects) on a click and shows it in the
// sprite frame. Two-state toggles show 1 when on; the three-state motion toggle shows 0 when
// on and 2 when off.
class BehaviorToggleButton : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorToggleButton;
    static constexpr const char* TypeName = "BehaviorToggleButton";

    std::string toggleType;
    int toggleCount = 2;
    int state = 0;
    bool on = false;

    BehaviorToggleButton() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorToggleButton(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

private:
    void Apply() const;
    void ShowFrame(int frame) const;
};
