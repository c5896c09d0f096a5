/*
 * Spins the rotor for spinTime seconds after its turnstile gives a boost. Init subscribes to the
 * turnstile event, OnEvent starts the countdown and the particle burst, and Update drives the
 * sibling Physics until the time runs out.
 */
#include "gameplay/BehaviorTurnstileSpinner.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "gameplay/BehaviorTurnstile.h"
#include "objects/GameObject.h"
#include "particles/ParticleEmitter.h"
#include "physics/Physics.h"

void BehaviorTurnstileSpinner::Init() {
    if (EventSystem* events = GetEngine().Get<EventSystem>()) events->AddListener(EventTurnstileReached, this);
    Component::Init();
}

void BehaviorTurnstileSpinner::OnEvent(std::shared_ptr<event_base> event) {
    const GameObject* turnstileObject = turnstile.Get(owner);
    if (!event || event->type != EventTurnstileReached || !turnstileObject) return;
    const auto* reached = static_cast<const event_turnstileReached*>(event.get());
    // The event doesn't single out one spinner, so comparing component pointers keeps the rotors
    // of other gates still.
    if (reached->turnstile != turnstileObject->Get<BehaviorTurnstile>()) return;
    spinRemaining = spinTime;
    spinning = true;
    if (ParticleEmitter* emitter = Sibling<ParticleEmitter>()) emitter->Burst();
}

void BehaviorTurnstileSpinner::Update(float dt) {
    Component::Update(dt);
    if (!spinning) return;
    Physics* physics = Sibling<Physics>();
    if (physics) physics->angularVelocity += spinRate;
    spinRemaining -= dt;
    if (spinRemaining < 0.0f) {
        spinning = false;
        // The rate was built up step by step, so it is zeroed here; otherwise the rotor would keep
        // the speed it had gained.
        if (physics) physics->angularVelocity = 0.0f;
    }
}

