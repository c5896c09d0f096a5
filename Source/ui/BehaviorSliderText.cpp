/*
 * Mirrors a slider's percentage as text. Each Update looks up the object named by connection,
 * reads its BehaviorSlider, formats the value and stores it both here and in the sibling sprite;
 * when the object or slider is missing, the previous text stays.
 */
#include "ui/BehaviorSliderText.h"

#include <cstdio>

#include "engine/InspectFields.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "ui/BehaviorSlider.h"
#include "ui/UiServices.h"

void BehaviorSliderText::Read(const JsonValue& own) {
    if (ReadString(own, "Label", label)) label = CutTo31(label, TypeName, "Label");
    if (ReadString(own, "Connection", connection)) connection = CutTo31(connection, TypeName, "Connection");
}

std::string BehaviorSliderText::Format(const std::string& label, float percentage) {
    // The cast drops the fraction, so 0.456 gives 45. A value such as 0.999 stops at 99, which is
    // shown as 100.
    const int p = static_cast<int>(percentage * 100.0f);
    char buffer[32];
    // snprintf writes at most 31 characters plus the terminator, so a long label shortens what
    // follows it.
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

bool BehaviorSliderText::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("text", JsonValue(text.c_str(), allocator), allocator);
    return true;
}

void BehaviorSliderText::Inspect() {
    using namespace InspectFields;
    // The same 31-character limit as a read; the panel shows the cut at once.
    if (Text("Label", label) && label.size() > 31) label.resize(31);
    if (Text("Connection", connection) && connection.size() > 31) connection.resize(31);
    Show("Text", text);
}
