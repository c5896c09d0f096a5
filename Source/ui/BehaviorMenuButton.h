#pragma once
#include <string>

#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"

class BehaviorButton;
class IJukeboxTracklist;
class Sprite;

// Gives a clickable object its meaning by "ButtonName": scene changes of the menus, the level
// select and the results screen, and the jukebox's controls. Acts in the frame after the click,
// while the cursor is still over the button; shows hover and press through its sprite.
class BehaviorMenuButton : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorMenuButton;
    static constexpr const char* TypeName = "BehaviorMenuButton";

    std::string buttonName;
    std::string nextSceneName;
    Vec4 clickColor;
    Vec2 baseScale{1.0f, 1.0f};
    bool scaleOnHover = true;
    int playToggleFrame = 0;
    int songIndex = 0;
    bool firstUpdatePending = true;
    int stars = 0;
    bool enabled = true;

    BehaviorMenuButton() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorMenuButton(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // The action of the button name, as the frame after a click performs it.
    void Perform();
    // Flips the jukebox's paused flag and shows it.
    void ApplyPlayToggle();
    // Sets the sprite frame, when there is a sprite.
    void ShowFrame(int frame) const;
    IJukeboxTracklist* Jukebox() const;

private:
    // The results buttons' particles, as many as the stars earned, when motion is allowed.
    void CelebrateStars();
    void Feedback(const BehaviorButton* button);
    // "SelectLevel" and "Music_Track" buttons keep their frame: it marks the selection.
    bool KeepsFrame() const;
};
