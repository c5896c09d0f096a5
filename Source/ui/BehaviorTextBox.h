#pragma once
#include "graphics/Sprite.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// Typing into the sprite's text after a click on the box; Enter ends typing.
class BehaviorTextBox : public DescribedComponent<BehaviorTextBox> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTextBox;
    static constexpr const char* TypeName = "BehaviorTextBox";

    // True from the registration of the keys until Enter.
    bool listening = false;
    // Follows the left shift key and affects letters only.
    bool shiftHeld = false;

    void Update(float dt) override;
    void OnKey(int key, int event) override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("listening", listening);
        v.Shown("Shift Held", shiftHeld);
        v.Dumped("text", Sprite::TextOf(*this));
    }

private:
    void StartListening();
};
