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

void BehaviorCreditsExit::OnKey(int, int event) {
    if (event == KeyPressed) GoToScene("Scene_MainMenu", TypeName);
}

