#pragma once
#include <string>

#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"

// A button of the pause menu and its confirmation overlays: resume, restart, sub-menus, exit
// and quit. Acts in the frame after the click, while the cursor is still over the button.
class BehaviorPauseButton : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorPauseButton;
    static constexpr const char* TypeName = "BehaviorPauseButton";

    float hoverScale = 1.0f;
    std::string buttonName;
    std::string nextSceneName;
    Vec4 clickColor;
    Vec2 baseScale{1.0f, 1.0f};

    BehaviorPauseButton() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorPauseButton(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // The action of the button name.
    void Perform();
};
