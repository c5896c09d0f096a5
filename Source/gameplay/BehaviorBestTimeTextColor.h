#pragma once
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

// On the results screen: turns its text gold when the run just finished set the best time.
class BehaviorBestTimeTextColor : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorBestTimeTextColor;
    static constexpr const char* TypeName = "BehaviorBestTimeTextColor";

    float total = 0.0f;
    float record = 0.0f;

    BehaviorBestTimeTextColor() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorBestTimeTextColor(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};

using BehaviorBestTimeTextColorManager = ComponentManager<BehaviorBestTimeTextColor>;
