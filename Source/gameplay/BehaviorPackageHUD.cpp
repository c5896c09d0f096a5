/*
 * Keeps the counter in step with the level by walking the owner's object list in Init and on each
 * update, tallying the delivery points and handing the text to the sibling sprite, if there is
 * one.
 */
#include "gameplay/BehaviorPackageHUD.h"

#include "gameplay/BehaviorDeliveryPoint.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"

void BehaviorPackageHUD::Init() {
    sprite = Sibling<Sprite>();
    Count();
    Component::Init();
}

void BehaviorPackageHUD::Update(float dt) {
    Component::Update(dt);
    Count();
}

void BehaviorPackageHUD::Count() {
    served = 0;
    customers = 0;
    // Counted afresh each frame: a customer may be served, or removed, at any moment.
    if (owner && owner->sceneObjects) {
        for (const GameObject* object : *owner->sceneObjects) {
            if (object->destroyed) continue;
            const auto* point = object->Get<BehaviorDeliveryPoint>();
            if (!point) continue;
            ++customers;
            if (point->delivered) ++served;
        }
    }
    text = CounterText(served, customers);
    if (sprite) sprite->text = text;
}

std::string BehaviorPackageHUD::CounterText(int served, int customers) {
    std::string counter = std::to_string(served) + "/" + std::to_string(customers);
    // Leaves at most 31 characters; two 32-bit counts and the slash need 23 at the most.
    if (counter.size() >= textSize) counter.resize(textSize - 1);
    return counter;
}
