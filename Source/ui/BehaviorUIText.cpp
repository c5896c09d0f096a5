#include "ui/BehaviorUIText.h"

#include "engine/InspectFields.h"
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

void BehaviorUIText::Inspect() {
    // The sprite only takes the text at Init, so an edit goes through SetText.
    std::string edited = text;
    if (InspectFields::Text("Text", edited)) SetText(edited);
}
