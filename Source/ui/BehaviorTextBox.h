/*
 * Declares a text box that holds only its typing state, while the typed characters live in the
 * sibling sprite.
 */
#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// Typing into the sprite's text after a click on the box; Enter ends typing.
class BehaviorTextBox : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTextBox;
    static constexpr const char* TypeName = "BehaviorTextBox";

    // True from the registration of the keys until Enter.
    bool listening = false;
    // Follows the left shift key and affects letters only.
    bool shiftHeld = false;

    BehaviorTextBox() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorTextBox(*this); }
    void Read(const JsonValue&) {}
    void Update(float dt) override;
    void OnKey(int key, int event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

private:
    void StartListening();
};
