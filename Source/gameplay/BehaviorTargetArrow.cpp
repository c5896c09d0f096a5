#include "gameplay/BehaviorTargetArrow.h"

#include <algorithm>
#include <cmath>

#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorPlayerController.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleEmitter.h"

void BehaviorTargetArrow::Init() {
    playerObject = owner ? owner->FindObject("Object_Player") : nullptr;
    if (Sprite* sprite = Sibling<Sprite>()) sprite->alpha = 0.0f;
    Component::Init();
}

float BehaviorTargetArrow::ScaleAt(float distance, float smallest, float largest, float farthest) {
    const float d = std::min(farthest, distance);
    if (d <= 0.0f) return largest;
    return std::min(largest, smallest * farthest / d);
}

void BehaviorTargetArrow::Update(float dt) {
    Component::Update(dt);
    Transform* transform = Sibling<Transform>();
    Sprite* sprite = Sibling<Sprite>();
    const Transform* player = playerObject ? playerObject->Get<Transform>() : nullptr;
    if (!transform) return;
    if (done) {
        fadeTime -= dt;
        if (fadeTime < 0.0f && owner) owner->destroyed = true;
        if (player) {
            transform->translation.x = player->translation.x + doneOffset.x;
            transform->translation.y = player->translation.y + doneOffset.y;
            transform->dirty = true;
        }
        return;
    }
    if (!targetObject) {
        if (owner) owner->destroyed = true;
        return;
    }
    if (!player) return;
    const Vec3 p = player->translation;
    if (sprite) {
        const auto* controller = playerObject->Get<BehaviorPlayerController>();
        sprite->alpha = controller && controller->turnstilesPassed == targetIndex ? 1.0f : 0.0f;
    }
    const auto* point = targetObject->Get<BehaviorDeliveryPoint>();
    const Transform* target = targetObject->Get<Transform>();
    if (point && !point->delivered && target) {
        targetPosition = target->translation;
        const float a = std::atan2(targetPosition.y - p.y, targetPosition.x - p.x);
        transform->rotation = a;
        transform->translation.x = p.x + radius * std::cos(a);
        transform->translation.y = p.y + radius * std::sin(a);
        const float dx = targetPosition.x - p.x, dy = targetPosition.y - p.y, dz = targetPosition.z - p.z;
        const float scale = ScaleAt(std::sqrt(dx * dx + dy * dy + dz * dz), scaleMin, scaleMax, maxDistance);
        transform->scale = {scale, scale};
        transform->dirty = true;
        return;
    }
    if (ParticleEmitter* emitter = Sibling<ParticleEmitter>()) emitter->Burst();
    done = true;
    doneOffset = {transform->translation.x - p.x, transform->translation.y - p.y};
    if (sprite) sprite->alpha = 0.0f;
}

