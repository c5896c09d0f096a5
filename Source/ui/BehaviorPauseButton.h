#pragma once
#include <string>

#include "engine/Vector.h"
#include "graphics/Sprite.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// A button of the pause menu and its confirmation overlays: resume, restart, sub-menus, exit
// and quit. Acts in the frame after the click, while the cursor is still over the button.
class BehaviorPauseButton : public DescribedComponent<BehaviorPauseButton> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorPauseButton;
    static constexpr const char* TypeName = "BehaviorPauseButton";

    float hoverScale = 1.0f;
    std::string buttonName;
    std::string nextSceneName;
    Vec4 clickColor;
    Vec2 baseScale{1.0f, 1.0f};

    void Init() override;
    void Update(float dt) override;

    // The action of the button name.
    void Perform();

    template <typename V>
    void Describe(V& v) {
        v.Float("ScaleOnHover", hoverScale);
        v.Text("ButtonName", buttonName);
        v.Text("NextSceneName", nextSceneName);
        v.Color("ButtonClickColor", clickColor);
        v.Shown("Base Scale", baseScale);
        v.Dumped("buttonName", buttonName);
        v.Dumped("nextSceneName", nextSceneName);
        v.Dumped("frame", Sprite::FrameOf(*this));
    }
};
