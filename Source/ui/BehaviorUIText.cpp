/*
 * Keeps its own copy of the text and pushes it to the sibling sprite at Init and through SetText.
 */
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

