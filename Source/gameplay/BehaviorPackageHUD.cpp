#include "gameplay/BehaviorPackageHUD.h"

#include "graphics/Sprite.h"

void BehaviorPackageHUD::Init() {
    sprite = Sibling<Sprite>();
    Component::Init();
}

void BehaviorPackageHUD::Update(float dt) {
    Component::Update(dt);
    text = "0/0";
    if (text.size() >= textSize) text.resize(textSize - 1);
    if (sprite) sprite->text = text;
}

