/*
 * Waits for the event a turnstile sends on a boost, then drives the owner's angular velocity until
 * a countdown ends. OnEvent starts the spin and Update carries it out and stops it. The turnstile
 * has to set turnstileObject first, since events are ignored without it.
 */
#include "gameplay/BehaviorTurnstileSpinner.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/InspectFields.h"
#include "gameplay/BehaviorTurnstile.h"
#include "objects/GameObject.h"
#include "particles/ParticleEmitter.h"
#include "physics/Physics.h"

void BehaviorTurnstileSpinner::Read(const JsonValue& own) {
    ReadFloat(own, "SpinTime", spinTime);
    ReadFloat(own, "SpinRate", spinRate);
}

void BehaviorTurnstileSpinner::Init() {
    if (EventSystem* events = GetEngine().Find<EventSystem>("EventSystem")) events->AddListener(EventTurnstileReached, this);
    Component::Init();
}

void BehaviorTurnstileSpinner::OnEvent(std::shared_ptr<event_base> event) {
    if (!event || event->type != EventTurnstileReached || !turnstileObject) return;
    // The cast relies on the type test above. Every spinner hears every turnstile's event, so the
    // pointer comparison picks out its own gate.
    const auto* reached = static_cast<const event_turnstileReached*>(event.get());
    if (reached->turnstile != turnstileObject->Get<BehaviorTurnstile>()) return;
    spinRemaining = spinTime;
    spinning = true;
    if (ParticleEmitter* emitter = Sibling<ParticleEmitter>()) emitter->Burst();
}

void BehaviorTurnstileSpinner::Update(float dt) {
    Component::Update(dt);
    if (!spinning) return;
    Physics* physics = Sibling<Physics>();
    // The rate is added once per update, so ten updates at -5 add -50 in total.
    if (physics) physics->angularVelocity += spinRate;
    spinRemaining -= dt;
    // The test is strict: with spinTime 2 and steps of 0.5, the fifth update ends the spin and
    // also clears what it just added.
    if (spinRemaining < 0.0f) {
        spinning = false;
        if (physics) physics->angularVelocity = 0.0f;
    }
}

bool BehaviorTurnstileSpinner::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("spinning", spinning, allocator);
    state.AddMember("spinRemaining", static_cast<double>(spinRemaining), allocator);
    return true;
}

void BehaviorTurnstileSpinner::Inspect() {
    InspectFields::Float("SpinTime", spinTime);
    InspectFields::Float("SpinRate", spinRate);
    InspectFields::Show("Spinning", spinning);
    InspectFields::Show("Spin Remaining", spinRemaining);
}
