#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// The results screen's run time: the last finished level's time, or zero without one.
class BehaviorWinDisplay : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorWinDisplay;
    static constexpr const char* TypeName = "BehaviorWinDisplay";

    float time = 0.0f;
    char text[32] = {};

    BehaviorWinDisplay() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorWinDisplay(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};
