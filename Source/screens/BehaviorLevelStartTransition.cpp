/*
 * Wipes a cover off at the start of a level: after a delay it slides by distance, announces that
 * the transition is complete and marks its own object destroyed.
 */
#include "screens/BehaviorLevelStartTransition.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "objects/GameObject.h"
#include "ui/BehaviorUI.h"

float& BehaviorLevelStartTransition::Offset() {
    BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownOffset;
}

float BehaviorLevelStartTransition::Offset() const {
    const BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownOffset;
}

void BehaviorLevelStartTransition::Init() {
    Component::Init();
    start = Offset();
    // Place the cover (and everything else on its object) before the first frame is drawn.
    if (!owner) return;
    // Iterates over a copy, so an Update that changes the owner's component list cannot invalidate
    // the loop. This component is updated too, which is why start is set first.
    const std::vector<Component*> components = owner->components;
    for (Component* component : components) component->Update(0.0f);
}

void BehaviorLevelStartTransition::Update(float dt) {
    Component::Update(dt);
    if (finished) return;
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    float& offset = Offset();
    offset += dt * speed;
    if (offset <= start + distance) return;
    // Set before the event goes out, so it is sent once even if Update runs again.
    finished = true;
    if (auto* events = GetEngine().Get<EventSystem>()) events->SendEvent(std::make_shared<event_transitionCompleted>());
    if (owner) owner->destroyed = true;
}

