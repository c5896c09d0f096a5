#include "ui/BehaviorTextBox.h"

#include <GLFW/glfw3.h>

#include "engine/Input.h"
#include "graphics/Sprite.h"
#include "ui/BehaviorButton.h"
#include "ui/UiServices.h"

namespace {

// The keys a box types, by keyboard row, as GLFW codes (which are their ASCII characters).
constexpr const char* kTypedKeys = "1234567890-QWERTYUIOPASDFGHJKLZXCVBNM./ ";

}  // namespace

void BehaviorTextBox::StartListening() {
    Input* input = FindInput();
    if (!input) return;
    for (const char* key = kTypedKeys; *key; ++key) input->AddListenerEvent(this, *key, KeyPressed);
    input->AddListenerEvent(this, GLFW_KEY_ENTER, KeyPressed);
    input->AddListenerEvent(this, GLFW_KEY_LEFT_SHIFT, KeyPressed);
    input->AddListenerEvent(this, GLFW_KEY_LEFT_SHIFT, KeyReleased);
    input->AddListenerEvent(this, GLFW_KEY_BACKSPACE, KeyHeld);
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
    if (key == GLFW_KEY_LEFT_SHIFT) {
        shiftHeld = event == KeyPressed;
        return;
    }
    if (key == GLFW_KEY_ENTER) {
        if (Input* input = FindInput()) input->RemoveListener(this);
        listening = false;
        shiftHeld = false;
        return;
    }
    if (!sprite) return;
    std::string& text = sprite->text;
    if (key == GLFW_KEY_BACKSPACE) {
        if (text.empty()) text.assign(1, ' ');
        else text.pop_back();
        return;
    }
    if (key == GLFW_KEY_SPACE) {
        text += '_';
    } else if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
        text += static_cast<char>(shiftHeld ? key : key - 'A' + 'a');
    } else if (key > 0 && key < 128) {
        text += static_cast<char>(key);
    }
}

