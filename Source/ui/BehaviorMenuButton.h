#pragma once
#include <string>

#include "engine/Vector.h"
#include "graphics/Sprite.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class BehaviorButton;
class IJukeboxTracklist;
class Sprite;

// Gives a clickable object its meaning by "ButtonName": scene changes of the menus, the level
// select and the results screen, and the jukebox's controls. Acts in the frame after the click,
// while the cursor is still over the button; shows hover and press through its sprite.
class BehaviorMenuButton : public DescribedComponent<BehaviorMenuButton> {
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

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // The action of the button name, as the frame after a click performs it.
    void Perform();
    // Flips the jukebox's paused flag and shows it.
    void ApplyPlayToggle();
    // Sets the sprite frame, when there is a sprite.
    void ShowFrame(int frame) const;
    IJukeboxTracklist* Jukebox() const;

    template <typename V>
    void Describe(V& v) {
        // The name picks the listeners and the frames at Init; a new one would act half-wired.
        if (v.Fixed("ButtonName", buttonName) && buttonName == "Music_PlayToggle") playToggleFrame = 2;
        v.Text("NextSceneName", nextSceneName);
        v.Color("ButtonClickColor", clickColor);
        v.Bool("ScaleOnHover", scaleOnHover);
        if (buttonName == "Music_Track") v.Int("SongIndex", songIndex);
        v.Dumped("buttonName", buttonName);
        v.Dumped("nextSceneName", nextSceneName);
        v.State("enabled", enabled);
        v.Dumped("frame", Sprite::FrameOf(*this));
        v.Shown("Base Scale", baseScale);
        v.Shown("Play Toggle Frame", playToggleFrame);
        v.Shown("Stars", stars);
    }

private:
    // The results buttons' particles, as many as the stars earned, when motion is allowed.
    void CelebrateStars();
    // A watch button shows only when its run can be played; otherwise its label says why not.
    void ShowWatchable();
    void Feedback(const BehaviorButton* button);
    // "SelectLevel" and "Music_Track" buttons keep their frame: it marks the selection.
    bool KeepsFrame() const;
};
