/*
 * Holds a text of its own and copies it into the sibling sprite at Init and on each SetText.
 */
#pragma once
#include <string>

#include "objects/Component.h"
#include "objects/ComponentType.h"

// A fixed text for its sprite that other components may replace.
class BehaviorUIText : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorUIText;
    static constexpr const char* TypeName = "BehaviorUIText";

    std::string text = "BLANK";

    BehaviorUIText() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorUIText(*this); }
    void Read(const JsonValue& own) { ReadString(own, "Text", text); }
    void Init() override;
    // Updates the stored text and the sprite together; assigning text directly after Init would
    // leave the sprite with the old one.
    void SetText(const std::string& newText);
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};
