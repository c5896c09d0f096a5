#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class AudioSource;
class Collider;

// Makes an object clickable: hover while the cursor is inside its collider, a click when the
// left button's press arrives over it. The widgets on the same object decide what a click means.
class BehaviorButton : public DescribedComponent<BehaviorButton> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorButton;
    static constexpr const char* TypeName = "BehaviorButton";

    bool hovered = false;
    bool wasHovered = false;
    bool pressed = false;
    // Starts set, so a button cannot report a click in its first frame.
    bool wasPressed = true;
    bool playSound = true;
    float soundRandom = 0.0f;  // read and kept; nothing uses it
    int hoverSoundIndex = 0;
    int clickSoundIndex = 0;
    float hoverVolume = 0.0f;  // 0: the source's level at Init
    float clickVolume = 0.0f;
    bool stopSounds = false;

    void Init() override;
    // The hover step.
    void Update(float dt) override;
    // The click step: true only for the frame in which a new left press arrived over the button.
    bool IsClicked();

    template <typename V>
    void Describe(V& v) {
        v.Bool("Play Sound", playSound);
        v.Float("Sound Random", soundRandom);
        v.Float("Hover Volume", hoverVolume);
        v.Float("Click Volume", clickVolume);
        v.Bool("Stop Sounds", stopSounds);
        v.State("hovered", hovered);
        v.State("pressed", pressed);
        v.State("wasPressed", wasPressed);
        v.Shown("Hover Sound", hoverSoundIndex);
        v.Shown("Click Sound", clickSoundIndex);
    }

private:
    AudioSource* Source() const;
    void PlayAt(int index, float volume) const;
};
