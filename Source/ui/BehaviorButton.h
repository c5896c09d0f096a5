#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

class AudioSource;
class Collider;

// Makes an object clickable: hover while the cursor is inside its collider, a click when the
// left button's press arrives over it. The widgets on the same object decide what a click means.
class BehaviorButton : public Component {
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

    BehaviorButton() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorButton(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    // The hover step.
    void Update(float dt) override;
    // The click step: true only for the frame in which a new left press arrived over the button.
    bool IsClicked();
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

private:
    AudioSource* Source() const;
    void PlayAt(int index, float volume) const;
};
