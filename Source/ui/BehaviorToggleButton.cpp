/*
 * Mirrors a game setting in a button's look. Init reads the setting named by `toggleType` into
 * `on`, `state` and the sprite frame, and records the size to draw at. Update then resizes and
 * tints the button and, on a click, advances the shown state and calls Apply. Apply flips the
 * setting itself instead of writing `on` to it, so the look matches only when Init has read the
 * setting first.
 */
#include "ui/BehaviorToggleButton.h"

#include "engine/Engine.h"
#include "engine/Window.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "scenes/SavedData.h"
#include "ui/BehaviorButton.h"
#include "ui/UiServices.h"

namespace {
Window* GameWindow() { return GetEngine().Get<Window>(); }
}  // namespace

void BehaviorToggleButton::ShowFrame(int frame) const {
    if (Sprite* sprite = Sibling<Sprite>()) sprite->frameIndex = frame;
}

void BehaviorToggleButton::Init() {
    // A type and count that match no branch leave `on` as it was and show frame 0.
    int frame = 0;
    if (toggleCount == 2 && toggleType == "Fullscreen") {
        const Window* window = GameWindow();
        on = window && window->IsFullscreen();
        frame = on ? 1 : 0;
    } else if (toggleCount == 2 && toggleType == "Flashing") {
        on = Options().flashing;
        frame = on ? 1 : 0;
    } else if (toggleCount == 2 && toggleType == "VSync") {
        const Window* window = GameWindow();
        // Without a window VSync counts as on, while fullscreen above counts as off.
        on = !window || window->VSync();
        frame = on ? 1 : 0;
    } else if (toggleCount == 2 && toggleType == "CameraLead") {
        on = Options().cameraLead;
        frame = on ? 1 : 0;
    } else if (toggleCount == 2 && toggleType == "ScreenShake") {
        on = Options().screenShake;
        frame = on ? 1 : 0;
    } else if (toggleCount == 2 && toggleType == "Ghost") {
        on = Options().ghost;
        frame = on ? 1 : 0;
    } else if (toggleCount == 3 && toggleType == "MotionFX") {
        on = Options().motion;
        state = on ? 0 : 2;
        frame = state;
    }
    ShowFrame(frame);
    if (const Transform* transform = Sibling<Transform>()) {
        // At camera scale 3 the factor is 2, so a transform scale of 10 is stored as 20.
        const float c = CameraScaleNow() / 1.5f;
        baseScale = {transform->scale.x * c, transform->scale.y * c};
    }
    Component::Init();
}

void BehaviorToggleButton::Apply() const {
    if (toggleType == "Fullscreen") {
        if (Window* window = GameWindow()) window->ToggleFullscreen();
    } else if (toggleType == "VSync") {
        if (Window* window = GameWindow()) window->SetVSync(!window->VSync());
    } else if (toggleType == "Flashing") {
        Options().flashing = !Options().flashing;
    } else if (toggleType == "Ghost") {
        Options().ghost = !Options().ghost;
    } else if (toggleType == "MotionFX") {
        Options().motion = !Options().motion;
    } else if (toggleType == "CameraLead") {
        Options().cameraLead = !Options().cameraLead;
    } else if (toggleType == "ScreenShake") {
        Options().screenShake = !Options().screenShake;
    }
    // "Music Mute", "SFX Mute" and any other type change only their own look.
}

void BehaviorToggleButton::Update(float dt) {
    Component::Update(dt);
    BehaviorButton* button = Sibling<BehaviorButton>();
    if (!button) return;
    Sprite* sprite = Sibling<Sprite>();
    if (Transform* transform = Sibling<Transform>()) {
        const float grow = button->Highlighted() ? HoverGrowth : 1.0f;
        // Computed from `baseScale`, not from the current scale, or the growth would compound each
        // tick: 10 would become 12.5, then 15.625.
        transform->scale = {baseScale.x * grow, baseScale.y * grow};
        transform->dirty = true;
    }
    if (!button->IsClicked()) {
        if (sprite) sprite->color = button->Highlighted() ? Vec4{0.5f, 1.0f, 0.5f, 0.5f} : Vec4{};
        return;
    }
    if (sprite) sprite->color = {0.2f, 1.0f, 0.2f, 0.5f};
    if (toggleCount == 3) {
        const int old = state;
        state = old + 1;
        // State 1 is skipped: 0 goes to 2, and from 2 the sum 3 wraps to 0. Each click therefore
        // changes `on`, in step with the flip in Apply.
        if (old == 0) state = 2;
        else if (state >= 3) state = 0;
        // The motion toggle shows on at state 0.
        on = state == 0;
        ShowFrame(state);
        Apply();
    } else if (on) {
        on = false;
        Apply();
        ShowFrame(0);
    } else {
        Apply();
        ShowFrame(1);
        on = true;
    }
}

