#pragma once
#include <string>

#include "engine/Vector.h"
#include "graphics/Sprite.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// Flips one setting (fullscreen, flashing or motion effects) on a click and shows it in the
// sprite frame. Two-state toggles show 1 when on; the three-state motion toggle shows 0 when
// on and 2 when off.
class BehaviorToggleButton : public DescribedComponent<BehaviorToggleButton> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorToggleButton;
    static constexpr const char* TypeName = "BehaviorToggleButton";

    std::string toggleType;
    int toggleCount = 2;
    int state = 0;
    bool on = false;
    // Hovered or focused the toggle grows, as menu buttons do: the hover tint alone hardly
    // shows on an empty box.
    static constexpr float HoverGrowth = 1.25f;
    // The drawn size at Init.
    Vec2 baseScale{1.0f, 1.0f};

    void Init() override;
    void Update(float dt) override;

    // Both decide at Init which setting the button mirrors; changing them later would part the
    // shown state from the setting.
    template <typename V>
    void Describe(V& v) {
        v.Fixed("Type", toggleType);
        v.Fixed("ToggleNum", toggleCount);
        v.Dumped("type", toggleType);
        v.State("on", on);
        v.State("state", state);
        v.Dumped("frame", Sprite::FrameOf(*this));
        v.Shown("Base Scale", baseScale);
    }

private:
    void Apply() const;
    void ShowFrame(int frame) const;
};
