#pragma once
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

// On the results screen: removes its object when the run just finished set the best time
// (the best time then says it all).
class BehaviorDestroyWinTime : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorDestroyWinTime;
    static constexpr const char* TypeName = "BehaviorDestroyWinTime";

    float total = 0.0f;
    float record = 0.0f;

    BehaviorDestroyWinTime() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorDestroyWinTime(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};

using BehaviorDestroyWinTimeManager = ComponentManager<BehaviorDestroyWinTime>;
