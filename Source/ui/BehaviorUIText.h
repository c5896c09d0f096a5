#pragma once
#include <string>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// A fixed text for its sprite that other components may replace.
class BehaviorUIText : public DescribedComponent<BehaviorUIText> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorUIText;
    static constexpr const char* TypeName = "BehaviorUIText";

    std::string text = "BLANK";

    void Init() override;
    void SetText(const std::string& newText);

    // The sprite only takes the text at Init, so a later edit goes through SetText.
    template <typename V>
    void Describe(V& v) {
        std::string edited = text;
        if (v.Text("Text", edited)) SetText(edited);
        v.Dumped("text", text);
    }
};
