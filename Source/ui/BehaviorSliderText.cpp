/*
 * Follows a slider on another object: each Update looks it up anew through `connection`, formats
 * its percentage and copies the result to the sibling sprite.
 */
#include "ui/BehaviorSliderText.h"

#include <cstdio>

#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "ui/BehaviorSlider.h"
#include "ui/UiServices.h"

std::string BehaviorSliderText::Format(const std::string& label, float percentage) {
    // 0.756 gives 75.6 and is cut to 75. The buffer below takes 31 characters and the terminator,
    // so a longer text is cut.
    const int p = static_cast<int>(percentage * 100.0f);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s: %d", label.c_str(), p == 99 ? 100 : p);
    return buffer;
}

void BehaviorSliderText::Update(float dt) {
    Component::Update(dt);
    GameObject* object = owner ? owner->FindObject(connection) : nullptr;
    const BehaviorSlider* slider = object ? object->Get<BehaviorSlider>() : nullptr;
    if (!slider) return;
    text = Format(label, slider->percentage);
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
}

