/*
 * Rewrites the counter text on each update and copies it to the sibling sprite, if there is one.
 */
#include "gameplay/BehaviorPackageHUD.h"

#include "engine/InspectFields.h"
#include "graphics/Sprite.h"

void BehaviorPackageHUD::Init() {
    sprite = Sibling<Sprite>();
    Component::Init();
}

void BehaviorPackageHUD::Update(float dt) {
    Component::Update(dt);
    text = "0/0";
    // Keeps the text to at most textSize - 1 characters, 31 here.
    if (text.size() >= textSize) text.resize(textSize - 1);
    if (sprite) sprite->text = text;
}

bool BehaviorPackageHUD::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("text", JsonValue(text.c_str(), allocator), allocator);
    return true;
}

void BehaviorPackageHUD::Inspect() { InspectFields::Show("Text", text); }
