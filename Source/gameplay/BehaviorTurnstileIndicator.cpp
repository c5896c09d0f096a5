/*
 * Steers the arrow that circles the skater and points at one turnstile. Update shows it only while
 * its index equals the number of turnstiles passed, places it through CirclingPointer, and marks
 * its owner destroyed once the gate is passed or gone. The turnstile supplies target and
 * targetIndex when it spawns the indicator and calls SetState when it opens.
 */
#include "gameplay/BehaviorTurnstileIndicator.h"

#include "gameplay/BehaviorPlayerController.h"
#include "gameplay/BehaviorTurnstile.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

void BehaviorTurnstileIndicator::Init() {
    circling.Player(owner);
    if (Sprite* sprite = Sibling<Sprite>()) sprite->alpha = 0.0f;
    Component::Init();
}

void BehaviorTurnstileIndicator::SetState(int newState, const Vec4& color) {
    state = newState;
    if (newState == 1) {
        // Update reads only the start range, so opening overwrites it, by default 20 to 80 with 50
        // to 100; the locked range isn't kept.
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
    GameObject* playerObject = circling.Player(owner);
    const Transform* player = playerObject ? playerObject->Get<Transform>() : nullptr;
    const auto* controller = playerObject ? playerObject->Get<BehaviorPlayerController>() : nullptr;
    Transform* transform = Sibling<Transform>();
    // Without a player and its controller nothing is decided, so the indicator neither moves nor
    // disappears.
    if (!player || !controller || !transform) return;
    const GameObject* targetObject = target.Get(owner);
    if (targetObject) {
        if (Sprite* sprite = Sibling<Sprite>()) sprite->alpha = targetIndex == controller->turnstilesPassed ? 1.0f : 0.0f;
    }
    const auto* turnstile = targetObject ? targetObject->Get<BehaviorTurnstile>() : nullptr;
    const Transform* targetTransform = targetObject ? targetObject->Get<Transform>() : nullptr;
    // Gates further ahead also pass this test: their hidden arrows keep moving and are already in
    // place when their turn comes.
    if (turnstile && targetTransform && turnstile->turnstileIndex >= controller->turnstilesPassed) {
        targetPosition = targetTransform->translation;
        CirclingPointer::Place(*transform, player->translation, targetPosition, radius, scaleStartMin, scaleStartMax,
                               maxDistance);
        return;
    }
    if (owner) owner->destroyed = true;
}
