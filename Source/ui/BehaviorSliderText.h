#pragma once
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "ui/UiServices.h"

// Shows a slider's value as "Label: percent" in its sprite's text.
class BehaviorSliderText : public DescribedComponent<BehaviorSliderText> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSliderText;
    static constexpr const char* TypeName = "BehaviorSliderText";

    std::string text;                  // at most 31 characters
    std::string label = "Generic";     // at most 31 characters
    std::string connection;            // the slider's object; at most 31 characters

    void Update(float dt) override;

    // "Label: n" with n the truncated percentage, 99 shown as 100.
    static std::string Format(const std::string& label, float percentage);

    // The widgets' 31-character limit holds for a read and an edit alike.
    template <typename V>
    void Describe(V& v) {
        if (v.Text("Label", label)) label = CutTo31(label, TypeName, "Label");
        if (v.Text("Connection", connection)) connection = CutTo31(connection, TypeName, "Connection");
        v.State("text", text);
    }
};
