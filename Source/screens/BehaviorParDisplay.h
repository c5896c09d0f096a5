#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// The results screen's par: the next one to beat after the last run, or with "UseFullStars"
// the current level's three-star time.
class BehaviorParDisplay : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorParDisplay;
    static constexpr const char* TypeName = "BehaviorParDisplay";

    bool useFullStars = false;
    float time = 0.0f;
    char text[32] = {};

    BehaviorParDisplay() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorParDisplay(*this); }
    void Read(const JsonValue& own) { ReadBool(own, "UseFullStars", useFullStars); }
    void Init() override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};
