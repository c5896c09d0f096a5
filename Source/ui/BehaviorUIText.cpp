#include "ui/BehaviorUIText.h"

#include "graphics/Sprite.h"

void BehaviorUIText::Init() {
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
    Component::Init();
}

void BehaviorUIText::SetText(const std::string& newText) {
    text = newText;
    if (Sprite* sprite = Sibling<Sprite>()) sprite->text = text;
}

bool BehaviorUIText::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("text", JsonValue(text.c_str(), allocator), allocator);
    return true;
}
