/*
 * Tracks the hover and press state of one button, with the sounds for both. Update has to run
 * first in a tick: it saves the previous state and tests the cursor, and IsClicked then uses both
 * to report a new click. IsClicked also clears `pressed`, so ReleasedOver depends on its being
 * called each tick.
 */
#include "ui/BehaviorButton.h"

#include "audio/AudioCodes.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "engine/Input.h"
#include "physics/Collider.h"
#include "physics/ColliderManager.h"
#include "ui/UiServices.h"

// With `playSound` off this is null, which silences hover and click alike.
AudioSource* BehaviorButton::Source() const { return playSound ? Sibling<AudioSource>() : nullptr; }

void BehaviorButton::Init() {
    if (AudioSource* source = Source()) {
        // Read before any sound plays, because PlayAt moves this same fader.
        const float level = LinearFromGain(source->FaderGain());
        if (hoverVolume == 0.0f) hoverVolume = level;
        if (clickVolume == 0.0f) clickVolume = level;
        hoverSoundIndex = source->IndexOf("hover");
        clickSoundIndex = source->IndexOf("click");
    }
    Component::Init();
}

void BehaviorButton::PlayAt(int index, float volume) const {
    AudioSource* source = Source();
    if (!source) return;
    source->SetFaderGain(GainFromLinear(volume));
    if (source->SoundAt(index)) source->PlayVariedAt(index, 0.2f);
}

void BehaviorButton::Update(float dt) {
    Component::Update(dt);
    wasHovered = hovered;
    wasPressed = pressed;
    wasKeyPressed = keyPressed;
    const WorldPoint cursor = CursorWorld();
    hovered = FindInput() && ColliderManager::PointInCollider({cursor.x, cursor.y}, Sibling<Collider>());
    // Plays on entering only, not while the cursor rests on the button.
    if (!wasHovered && hovered) PlayAt(hoverSoundIndex, hoverVolume);
}

bool BehaviorButton::IsClicked() {
    const Input* input = FindInput();
    const bool newLeftPress = input && input->mouseButton == 0 && input->mouseAction == 1 && input->mouseMods == 0 &&
                              input->previousMouseAction != 1;
    const bool mouseClick = Sibling<Collider>() && newLeftPress && hovered;
    if (!mouseClick && !keyClick) {
        pressed = false;
        keyPressed = false;
        return false;
    }
    pressed = true;
    // When mouse and key arrive together, the press counts as the mouse's.
    keyPressed = !mouseClick;
    // A press that follows one from the previous tick is not a new click, though `pressed` stays
    // set.
    if (wasPressed) return false;
    if (stopSounds) {
        // Comes before the click sound, which would otherwise be cut off as well.
        if (AudioSystem* audio = AudioSystem::Instance()) audio->StopAll();
    }
    PlayAt(clickSoundIndex, clickVolume);
    return true;
}

