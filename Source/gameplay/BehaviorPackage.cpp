/*
 * Takes a thrown package through flight, landing, decay and parking. Trigger records where the
 * throw began and resets the timers and flags. Update then switches gravity by the distance from
 * that point, watches for rest and, once landed, runs two countdowns that end in the decayed event
 * and the parked state. While parked, each update puts the package back in its place until the
 * next Trigger. Events from the event system can also park it or play its despawn sound.
 */
#include "gameplay/BehaviorPackage.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "audio/AudioSource.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleEmitter.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/Collider.h"
#include "physics/Physics.h"

namespace {

EventSystem* Events() { return GetEngine().Get<EventSystem>(); }

// An object without this component counts as not falling, so the raycasts can ask about whatever
// they hold.
bool PackageFalls(const GameObject& object) {
    const BehaviorPackage* package = object.Get<BehaviorPackage>();
    return package && package->Falls();
}

}  // namespace

void BehaviorPackage::Init() {
    // Every package sets the same rule, before it can first fly.
    BehaviorRaycasts::packageInFlight = PackageFalls;
    if (EventSystem* events = Events()) {
        events->AddListener(EventPackageDelivered, this);
        events->AddListener(EventPackageDecayed, this);
    }
    audio = Sibling<AudioSource>();
    if (audio) {
        throwSound = audio->IndexOf("throw");
        deliverSound = audio->IndexOf("deliver");
        despawnSound = audio->IndexOf("despawn");
        landSound = audio->IndexOf("land");
    }
    emitter = Sibling<ParticleEmitter>();
    Component::Init();
}

// Parked is tested first because decay leaves landed set. Squared lengths avoid a root: 150 across
// and 200 up give 62500, exactly 250 squared, which is still the straight stretch.
bool BehaviorPackage::Falls() const {
    if (parked) return false;
    if (landed) return true;
    const Transform* transform = Sibling<Transform>();
    if (!transform) return false;
    const float dx = transform->translation.x - throwOrigin.x;
    const float dy = transform->translation.y - throwOrigin.y;
    return dx * dx + dy * dy > straightFlight * straightFlight;
}

void BehaviorPackage::Trigger() {
    if (const Transform* transform = Sibling<Transform>()) throwOrigin = transform->translation;
    // The throw starts inside its straight stretch: no gravity yet, or the first physics step
    // after the throw (which comes before this component's update) would bend it.
    if (Physics* physics = Sibling<Physics>()) physics->acceleration = {0.0f, 0.0f};
    decayDelay = decayTime;
    decayLimit = decayLimitTime;
    landed = false;
    // Without clearing this, the next update would send the new throw straight back to its parking
    // place.
    parked = false;
    Play(throwSound, 0.2f);
}

void BehaviorPackage::Play(int sound, float variation) {
    if (audio) audio->PlayVariedAt(sound, variation);
}

// Runs again on each update while parked, so a package moved in between is put back.
void BehaviorPackage::Park() {
    if (BehaviorRaycasts* raycasts = Sibling<BehaviorRaycasts>()) raycasts->ResetResults();
    if (Collider* collider = Sibling<Collider>()) collider->SetStatic(true);
    if (Transform* transform = Sibling<Transform>()) {
        transform->translation.x = parkedAt.x;
        transform->translation.y = parkedAt.y;
        transform->dirty = true;
        // Put away, not flown there.
        transform->Snap();
    }
}

void BehaviorPackage::Update(float dt) {
    Component::Update(dt);
    Physics* physics = Sibling<Physics>();
    const Transform* transform = Sibling<Transform>();
    if (physics && transform) {
        const float dx = transform->translation.x - throwOrigin.x;
        const float dy = transform->translation.y - throwOrigin.y;
        const bool beyond = dx * dx + dy * dy > straightFlight * straightFlight;
        physics->acceleration = {0.0f, beyond ? BehaviorRaycasts::PackageGravity : 0.0f};
    }
    if (parked) {
        Park();
        return;
    }
    if (landed) {
        // With the default 1.0 and 3.0 and a dt of 0.25, four updates bring the delay to 0, the
        // fifth plays the burst and takes it to -0.25, and the sixth sends the event. Whichever
        // countdown is lower decides.
        if (decayDelay > burstTime && decayLimit > burstTime) {
            decayDelay -= dt;
            decayLimit -= dt;
        } else if (decayDelay >= 0.0f && decayLimit >= 0.0f) {
            if (emitter) {
                emitter->playing = true;
                emitter->remaining = emitter->duration;
            }
            decayDelay -= dt;
            decayLimit -= dt;
        } else {
            if (EventSystem* events = Events()) events->SendEvent(std::make_shared<event_packageDecayed>());
            Park();
            parked = true;
        }
        return;
    }
    // Both readings must be zero, so a single one, as at the top of an arc, is no landing.
    if (physics && physics->velocity.y == 0.0f && physics->oldVelocity.y == 0.0f) {
        landed = true;
        Play(landSound, 0.2f);
    }
}

void BehaviorPackage::OnEvent(std::shared_ptr<event_base> event) {
    if (!event) return;
    if (event->type == EventPackageDelivered) {
        const auto* delivered = static_cast<const event_packageDelivered*>(event.get());
        if (!delivered->byPlayer) {
            if (Physics* physics = Sibling<Physics>()) physics->velocity = {0.0f, 0.0f};
            // The next update does the move, and no decay event follows because the parked check
            // comes first.
            parked = true;
        }
    }
    if (event->type == EventPackageDecayed) Play(despawnSound, 0.1f);
}

