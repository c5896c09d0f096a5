/*
 * Leaves the credits by two routes: keys arrive as events in OnKey, while pad buttons are polled
 * in Update.
 */
#include "screens/BehaviorCreditsExit.h"

#include "engine/Keys.h"

#include "engine/Input.h"
#include "ui/UiServices.h"

void BehaviorCreditsExit::Init() {
    if (Input* input = FindInput()) {
        input->AddListenerEvent(this, Key::Escape, KeyPressed);
        input->AddListenerEvent(this, Key::Space, KeyPressed);
    }
    Component::Init();
}

// The key needs no check here, because Init listens for Escape and Space alone.
void BehaviorCreditsExit::OnKey(int, int event) {
    if (event == KeyPressed) GoToScene("Scene_MainMenu", TypeName);
}

// A pad leaves the way Escape and Space do.
void BehaviorCreditsExit::Update(float dt) {
    Component::Update(dt);
    const Input* input = FindInput();
    if (input && (input->PadButtonPressed(PadButton::East) || input->PadButtonPressed(PadButton::South)))
        GoToScene("Scene_MainMenu", TypeName);
}
