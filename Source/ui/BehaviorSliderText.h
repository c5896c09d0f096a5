#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

// Shows a slider's value as "Label: percent" in its sprite's text.
class BehaviorSliderText : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSliderText;
    static constexpr const char* TypeName = "BehaviorSliderText";

    std::string text;                  // at most 31 characters
    std::string label = "Generic";     // at most 31 characters
    std::string connection;            // the slider's object; at most 31 characters

    BehaviorSliderText() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorSliderText(*this); }
    void Read(const JsonValue& own);
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // "Label: n" with n the truncated percentage, 99 shown as 100.
    static std::string Format(const std::string& label, float percentage);
};
