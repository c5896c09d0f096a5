/*
 * Keeps an arrow on a circle around the skater, aimed at one delivery point, and retires it once
 * that point is served. Each Update looks up player and target through their links, then hands
 * placement and size to CirclingPointer. After delivery the arrow bursts, sets done, and from then
 * on only counts down fadeTime and follows the skater until its owner is marked destroyed.
 */
#include "gameplay/BehaviorTargetArrow.h"

#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorPlayerController.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleEmitter.h"

void BehaviorTargetArrow::Init() {
    circling.Player(owner);
    if (Sprite* sprite = Sibling<Sprite>()) sprite->alpha = 0.0f;
    Component::Init();
}

void BehaviorTargetArrow::Update(float dt) {
    Component::Update(dt);
    Transform* transform = Sibling<Transform>();
    Sprite* sprite = Sibling<Sprite>();
    GameObject* playerObject = circling.Player(owner);
    const Transform* player = playerObject ? playerObject->Get<Transform>() : nullptr;
    if (!transform) return;
    if (done) {
        // The countdown doesn't depend on the player, so a finished arrow still expires when no
        // player is found.
        fadeTime -= dt;
        if (fadeTime < 0.0f && owner) owner->destroyed = true;
        if (player) {
            transform->translation.x = player->translation.x + doneOffset.x;
            transform->translation.y = player->translation.y + doneOffset.y;
            transform->dirty = true;
        }
        return;
    }
    const GameObject* targetObject = target.Get(owner);
    if (!targetObject) {
        // A vanished target ends the arrow at once, with no burst and no fade.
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
    const Transform* targetTransform = targetObject->Get<Transform>();
    if (point && !point->delivered && targetTransform) {
        targetPosition = targetTransform->translation;
        CirclingPointer::Place(*transform, p, targetPosition, radius, scaleMin, scaleMax, maxDistance);
        return;
    }
    if (ParticleEmitter* emitter = Sibling<ParticleEmitter>()) emitter->Burst();
    done = true;
    // Freezes the arrow's place relative to the skater: arrow at x 250 and skater at x 100 give
    // 150, which later updates add to the skater's position.
    doneOffset = {transform->translation.x - p.x, transform->translation.y - p.y};
    if (sprite) sprite->alpha = 0.0f;
}
