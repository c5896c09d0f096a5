/*
 * Moves a credits item by adding to its BehaviorUI offset, and turns the last item's stop into a
 * countdown to the menu.
 */
#include "screens/BehaviorCreditsScroll.h"

#include "engine/Input.h"
#include "objects/Transform.h"
#include "ui/BehaviorUI.h"
#include "ui/UiServices.h"

void BehaviorCreditsScroll::Update(float dt) {
    Component::Update(dt);
    const Input* input = FindInput();
    // The previous action must be a press too, so the first tick of a click still scrolls at base
    // speed.
    const bool held = input && input->mouseButton == 0 && input->mouseAction == 1 && input->mouseMods == 0 &&
                      input->previousMouseAction == 1;
    speed = held ? 10.0f * baseSpeed : baseSpeed;
    const Transform* transform = Sibling<Transform>();
    if (isLast && transform && transform->translation.y >= 0.0f) {
        endDelay -= held ? 10.0f * dt : dt;
        if (endDelay <= 0.0f) GoToScene("Scene_MainMenu", TypeName);
        return;
    }
    if (BehaviorUI* ui = Sibling<BehaviorUI>()) ui->offsetY += dt * speed;
}

