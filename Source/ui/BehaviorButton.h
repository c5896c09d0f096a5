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
    // "Default Focus": the keys' focus starts here when the screen opens.
    bool defaultFocus = false;
    // The keys' focus is on this button; kept while the focus is hidden, so it comes back here.
    bool focused = false;
    // The screen's focus is shown (the keys are in use): the look follows it, not the cursor.
    bool focusShown = false;
    // Set by the focus for one tick: a confirm key was pressed on this button.
    bool keyClick = false;
    // The press (this tick's, the previous tick's) came from a key, not the mouse.
    bool keyPressed = false;
    bool wasKeyPressed = false;
    // A widget on this button takes every key and pad button for now (a binding waiting for
    // its new one): the focus stands still meanwhile.
    bool holdsInput = false;

    void Init() override;
    // The hover step.
    void Update(float dt) override;
    // The click step: true only for the frame in which a new left press arrived over the button.
    bool IsClicked();
    // Drawn as hovered: under the focus while it is shown, under the cursor otherwise.
    bool Highlighted() const { return focusShown ? focused : hovered; }
    // The frame after a click: the press has ended and the cursor (or, for a key, the focus) is
    // still on the button. Menu and pause buttons act then.
    bool ReleasedOver() const { return !pressed && wasPressed && (hovered || wasKeyPressed); }
    void PlayHoverSound() const { PlayAt(hoverSoundIndex, hoverVolume); }

    template <typename V>
    void Describe(V& v) {
        v.Bool("Play Sound", playSound);
        v.Float("Sound Random", soundRandom);
        v.Float("Hover Volume", hoverVolume);
        v.Float("Click Volume", clickVolume);
        v.Bool("Stop Sounds", stopSounds);
        // Counts when the screen opens only.
        v.Fixed("Default Focus", defaultFocus);
        v.State("hovered", hovered);
        v.State("focused", focused);
        v.Dumped("focusShown", focusShown);
        v.State("pressed", pressed);
        v.State("wasPressed", wasPressed);
        v.Shown("Hover Sound", hoverSoundIndex);
        v.Shown("Click Sound", clickSoundIndex);
    }

private:
    AudioSource* Source() const;
    void PlayAt(int index, float volume) const;
};
