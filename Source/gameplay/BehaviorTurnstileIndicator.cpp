#include "gameplay/BehaviorTurnstileIndicator.h"

#include <cmath>

#include "gameplay/BehaviorPlayerController.h"
#include "gameplay/BehaviorTargetArrow.h"
#include "gameplay/BehaviorTurnstile.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

void BehaviorTurnstileIndicator::Init() {
    playerObject = owner ? owner->FindObject("Object_Player") : nullptr;
    if (Sprite* sprite = Sibling<Sprite>()) sprite->alpha = 0.0f;
    Component::Init();
}

void BehaviorTurnstileIndicator::SetState(int newState, const Vec4& color) {
    state = newState;
    if (newState == 1) {
        scaleStartMin = scaleFinishMin;
        scaleStartMax = scaleFinishMax;
    }
    if (Sprite* sprite = Sibling<Sprite>()) {
        sprite->frameIndex = newState;
        sprite->color = color;
    }
}

void BehaviorTurnstileIndicator::Update(float dt) {
    Component::Update(dt);
    if (!playerObject && owner) playerObject = owner->FindObject("Object_Player");
    const Transform* player = playerObject ? playerObject->Get<Transform>() : nullptr;
    const auto* controller = playerObject ? playerObject->Get<BehaviorPlayerController>() : nullptr;
    Transform* transform = Sibling<Transform>();
    if (!player || !controller || !transform) return;
    const Vec3 p = player->translation;
    if (targetObject) {
        if (Sprite* sprite = Sibling<Sprite>()) sprite->alpha = targetIndex == controller->turnstilesPassed ? 1.0f : 0.0f;
    }
    const auto* turnstile = targetObject ? targetObject->Get<BehaviorTurnstile>() : nullptr;
    const Transform* target = targetObject ? targetObject->Get<Transform>() : nullptr;
    if (turnstile && target && turnstile->turnstileIndex >= controller->turnstilesPassed) {
        targetPosition = target->translation;
        const float a = std::atan2(targetPosition.y - p.y, targetPosition.x - p.x);
        transform->rotation = a;
        transform->translation.x = p.x + radius * std::cos(a);
        transform->translation.y = p.y + radius * std::sin(a);
        const float dx = targetPosition.x - p.x, dy = targetPosition.y - p.y, dz = targetPosition.z - p.z;
        const float scale =
            BehaviorTargetArrow::ScaleAt(std::sqrt(dx * dx + dy * dy + dz * dz), scaleStartMin, scaleStartMax, maxDistance);
        transform->scale = {scale, scale};
        transform->dirty = true;
        return;
    }
    if (owner) owner->destroyed = true;
}

