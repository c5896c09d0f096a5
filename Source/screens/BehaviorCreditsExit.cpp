#include "screens/BehaviorCreditsExit.h"

#include <GLFW/glfw3.h>

#include "engine/Input.h"
#include "ui/UiServices.h"

void BehaviorCreditsExit::Init() {
    if (Input* input = FindInput()) {
        input->AddListenerEvent(this, GLFW_KEY_ESCAPE, KeyPressed);
        input->AddListenerEvent(this, GLFW_KEY_SPACE, KeyPressed);
    }
    Component::Init();
}

void BehaviorCreditsExit::OnKey(int, int event) {
    if (event == KeyPressed) GoToScene("Scene_MainMenu", TypeName);
}

