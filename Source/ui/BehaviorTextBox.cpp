/*
 * Turns key events into edits of the sibling sprite's text. Update waits for a click on the
 * sibling button and registers the box with Input; key events then arrive in OnKey until Enter
 * removes the listener. The sprite's string is the only copy of the typed text, while `listening`
 * and `shiftHeld` carry the state between events.
 */
#include "ui/BehaviorTextBox.h"

#include "engine/Keys.h"

#include "engine/Input.h"
#include "graphics/Sprite.h"
#include "ui/BehaviorButton.h"
#include "ui/UiServices.h"

namespace {

// The keys a box types, by keyboard row, as key codes (which are their ASCII characters).
constexpr const char* kTypedKeys = "1234567890-QWERTYUIOPASDFGHJKLZXCVBNM./ ";

}  // namespace

void BehaviorTextBox::StartListening() {
    Input* input = FindInput();
    if (!input) return;
    for (const char* key = kTypedKeys; *key; ++key) input->AddListenerEvent(this, *key, KeyPressed);
    input->AddListenerEvent(this, Key::Enter, KeyPressed);
    input->AddListenerEvent(this, Key::LeftShift, KeyPressed);
    // Shift needs both events, since OnKey sets `shiftHeld` by which of the two arrived.
    input->AddListenerEvent(this, Key::LeftShift, KeyReleased);
    input->AddListenerEvent(this, Key::Backspace, KeyHeld);
    listening = true;
}

void BehaviorTextBox::Update(float dt) {
    Component::Update(dt);
    BehaviorButton* button = Sibling<BehaviorButton>();
    // A click while typing changes nothing: the keys are registered already.
    if (button && button->IsClicked() && !listening) StartListening();
}

void BehaviorTextBox::OnKey(int key, int event) {
    Sprite* sprite = Sibling<Sprite>();
    if (key == Key::LeftShift) {
        shiftHeld = event == KeyPressed;
        return;
    }
    if (key == Key::Enter) {
        if (Input* input = FindInput()) input->RemoveListener(this);
        listening = false;
        shiftHeld = false;
        return;
    }
    // Shift and Enter are handled before this check, so typing can end even without a sprite.
    if (!sprite) return;
    std::string& text = sprite->text;
    if (key == Key::Backspace) {
        if (text.empty()) text.assign(1, ' ');
        else text.pop_back();
        return;
    }
    if (key == Key::Space) {
        text += '_';
    } else if (key >= Key::A && key <= Key::Z) {
        // Letter codes are the capitals: without shift, 'Q' (81) becomes 81 - 65 + 97 = 113, which
        // is 'q'.
        text += static_cast<char>(shiftHeld ? key : key - 'A' + 'a');
    } else if (key > 0 && key < 128) {
        text += static_cast<char>(key);
    }
}

