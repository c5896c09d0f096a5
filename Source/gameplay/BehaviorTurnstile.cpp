/*
 * Runs a gate that stays locked until its delivery points are served, then boosts the skater once
 * and closes behind. Init works out the gate's place in the level and its points, then spawns the
 * companion objects; Update drops served or vanished points and calls Open when none are left.
 * Contacts arrive through the collider's handler: before opening they set off the denied sound and
 * burst, afterwards the player's go to Boost. The controller's turnstilesPassed, raised in Boost,
 * is the shared count that gates and indicators compare their index with. The event that ends
 * Boost sets off the matching spinner.
 */
#include "gameplay/BehaviorTurnstile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioCodes.h"
#include "audio/AudioSource.h"
#include "audio/TempoTools.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/PortableMath.h"
#include "engine/Trace.h"
#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorPlayerController.h"
#include "gameplay/BehaviorTurnstileIndicator.h"
#include "gameplay/BehaviorTurnstileSpinner.h"
#include "graphics/Animation.h"
#include "graphics/BehaviorCameraFollow.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleEmitter.h"
#include "physics/Collider.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr Vec4 kLockedColor{1.0f, 0.0f, 0.0f, 0.22f};
constexpr Vec4 kOpenColor{0.2f, 1.0f, 0.4f, 0.6f};
constexpr float kPi = 3.1415927f;

float XOf(const GameObject& object) {
    // An object without a Transform is ordered as if it stood at x 0.
    const Transform* transform = object.Get<Transform>();
    return transform ? transform->translation.x : 0.0f;
}

}  // namespace

void BehaviorTurnstile::Init() {
    if (Collider* collider = Sibling<Collider>()) {
        // The handler captures a raw this, so the component has to live as long as the collider
        // may call it.
        collider->collisionHandlers.push_back([this](GameObject*, GameObject* other) { OnCollision(other); });
        if (!collider->segments.empty()) collider->segments.front().kind = lockedKind;
    } else {
        TraceError("BehaviorTurnstile", "Init", "A turnstile needs a Collider");
    }
    // This has to come before SpawnCompanions: the indicator copies turnstileIndex, and the first
    // count shown is the size of pendingPoints.
    CollectPendingPoints();
    opened = false;
    SpawnCompanions();
    audio = Sibling<AudioSource>();
    if (audio) {
        deniedSound = audio->IndexOf("denied");
        unlockSound = audio->IndexOf("unlock");
        openIdleSound = audio->IndexOf("openIdle");
        boostSound = audio->IndexOf("boost");
    }
    Component::Init();
}

void BehaviorTurnstile::CollectPendingPoints() {
    pendingPoints.clear();
    turnstileIndex = 0;
    // With nothing to search the list stays empty, and an empty list makes the first Update open
    // the gate.
    if (!owner || !owner->sceneObjects) return;
    const float x = XOf(*owner);
    std::vector<GameObject*> points;
    bool hasPrevious = false;
    float previousX = 0.0f;
    for (GameObject* object : *owner->sceneObjects) {
        if (object == owner) continue;
        const float at = XOf(*object);
        // The index is the number of turnstiles strictly to the left, so the leftmost gate gets 0
        // and two gates at the same x share an index.
        if (object->name == "Turnstile" && at < x) {
            ++turnstileIndex;
            if (!hasPrevious || at > previousX) previousX = at;
            hasPrevious = true;
        } else if (object->name == "DeliveryPoint" && at <= x) {
            // Points are only gathered here, because previousX isn't final until every object has
            // been seen; the scene list needn't be sorted by x.
            points.push_back(object);
        }
    }
    // A point exactly at the previous turnstile's x belongs to that one.
    for (GameObject* point : points) {
        // With gates at 1000 and 3000 and points at 500, 1000, 2500 and 3000, the second gate
        // keeps 2500 and 3000, and the first keeps 500 and 1000.
        if (!hasPrevious || XOf(*point) > previousX) pendingPoints.emplace_back(point);
    }
}

GameObject* BehaviorTurnstile::SpawnCompanion(const char* archetype) {
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    Scene* current = scenes ? scenes->CurrentScene() : nullptr;
    // Null when there is no current scene or the spawn fails; the caller then skips that
    // companion's setup and the gate works on without it.
    GameObject* object = current ? scenes->SpawnObject(current->name, archetype) : nullptr;
    if (!object) TraceError("BehaviorTurnstile", "Init", std::string("Could not spawn ") + archetype);
    return object;
}

void BehaviorTurnstile::SpawnCompanions() {
    const Transform* own = Sibling<Transform>();
    const Vec3 at = own ? own->translation : Vec3{};

    GameObject* indicatorObject = SpawnCompanion("TurnstileIndicator");
    indicator.Set(indicatorObject);
    if (indicatorObject) {
        auto* pointer = indicatorObject->Get<BehaviorTurnstileIndicator>();
        Sprite* sprite = indicatorObject->Get<Sprite>();
        if (pointer) {
            // The indicator finds the gate through this link, and its index decides when it
            // becomes visible.
            pointer->target.Set(owner);
            pointer->targetIndex = turnstileIndex;
        }
        if (sprite) {
            sprite->frameIndex = 0;
            sprite->color = kLockedColor;
        }
        if (!pointer || !sprite) {
            TraceError("BehaviorTurnstile", "Init", "\"TurnstileIndicator\" needs a BehaviorTurnstileIndicator and a Sprite");
        }
    }

    GameObject* spinnerObject = SpawnCompanion("TurnstileSpinner");
    spinner.Set(spinnerObject);
    if (spinnerObject) {
        auto* rotor = spinnerObject->Get<BehaviorTurnstileSpinner>();
        if (rotor) rotor->turnstile.Set(owner);
        else TraceError("BehaviorTurnstile", "Init", "\"TurnstileSpinner\" needs a BehaviorTurnstileSpinner");
        if (Transform* transform = spinnerObject->Get<Transform>()) {
            // Adding instead of assigning keeps the offset the spawned object already has, so the
            // archetype can place its part relative to the gate.
            transform->translation.x += at.x;
            transform->translation.y += at.y;
            transform->translation.z += at.z;
            transform->dirty = true;
        }
    }

    GameObject* wallObject = SpawnCompanion("TurnstileWall");
    wall.Set(wallObject);
    if (wallObject) {
        if (!wallObject->Get<Animation>()) TraceError("BehaviorTurnstile", "Init", "\"TurnstileWall\" needs an Animation");
        if (Transform* transform = wallObject->Get<Transform>()) {
            // Only x and y follow the gate here; the wall art keeps its own z, unlike the spinner
            // and the count.
            transform->translation.x += at.x;
            transform->translation.y += at.y;
            transform->dirty = true;
        }
    }

    GameObject* countObject = SpawnCompanion("TurnstileCount");
    count.Set(countObject);
    if (countObject) {
        if (!countObject->Get<Sprite>()) TraceError("BehaviorTurnstile", "Init", "\"TurnstileCount\" needs a Sprite");
        if (Transform* transform = countObject->Get<Transform>()) {
            transform->translation.x += at.x;
            transform->translation.y += at.y;
            transform->translation.z += at.z;
            transform->dirty = true;
        }
    }
    ShowCount();
}

void BehaviorTurnstile::ShowCount() {
    GameObject* countObject = count.Get(owner);
    Sprite* sprite = countObject ? countObject->Get<Sprite>() : nullptr;
    if (!sprite) return;
    sprite->text = opened ? std::string() : std::to_string(pendingPoints.size());
    // An emptied text would draw the cell of its last character, so the open gate's count
    // draws nothing at all.
    sprite->doDraw = !opened;
    // Centred over the gate: each character is half the transform's width apart.
    const Transform* transform = countObject->Get<Transform>();
    const float advance = transform ? transform->scale.x * 0.5f : 0.0f;
    // Moves the text left by half the span between its first and last characters: at scale 40 the
    // advance is 20, so "12" shifts by -10 and "7" by 0. The size test keeps an empty text from
    // wrapping the unsigned subtraction.
    sprite->textOffsetX = -0.5f * advance * static_cast<float>(sprite->text.size() > 0 ? sprite->text.size() - 1 : 0);
}

void BehaviorTurnstile::Update(float dt) {
    Component::Update(dt);
    // Opening is one-way: once opened is set, the points are no longer looked at.
    if (opened) return;
    // A point that is gone can no longer be served, so it holds nothing up.
    std::erase_if(pendingPoints, [this](const ObjectLink& link) {
        const GameObject* point = link.Get(owner);
        const auto* delivery = point ? point->Get<BehaviorDeliveryPoint>() : nullptr;
        // An object that exists but has no BehaviorDeliveryPoint stays in the list, so it holds
        // the gate shut until it is gone.
        return !point || (delivery && delivery->delivered);
    });
    if (pendingPoints.empty()) Open();
    ShowCount();
}

void BehaviorTurnstile::Open() {
    opened = true;
    if (Collider* collider = Sibling<Collider>()) {
        // The box is what the skater must run into to be boosted; Boost accepts no other shape, so
        // this change is what arms it.
        collider->shape = Collider::Box;
        collider->width = openWidth;
        collider->height = openHeight;
    }
    if (GameObject* indicatorObject = indicator.Get(owner)) {
        if (auto* pointer = indicatorObject->Get<BehaviorTurnstileIndicator>()) pointer->SetState(1, kOpenColor);
    }
    if (GameObject* wallObject = wall.Get(owner)) {
        if (Animation* animation = wallObject->Get<Animation>()) animation->Play();
    }
    ShowCount();
    if (!audio) return;
    // Cuts off a denied sound that may still be playing before the unlock sound starts.
    audio->ownGroup.Stop();
    audio->SetFaderGain(GainFromLinear(unlockVolume));
    audio->PlayVariedAt(unlockSound, 0.1f);
    // The fader is set again between the two sounds so that the hum starts with its own volume
    // setting.
    audio->SetFaderGain(GainFromLinear(openIdleVolume));
    const TempoTools* tempo = TempoTools::Instance();
    openIdleFrequency = OpenIdleFrequency(tempo ? tempo->tempo : 0.0f);
    audio->settings.frequency = openIdleFrequency;
    // The loop count is changed just for starting the hum and goes back to 0 below, so later users
    // of these shared settings don't inherit it.
    audio->settings.loopCount = -1;
    if (Sound* sound = audio->SoundAt(openIdleSound)) sound->SoundPlayFromSettings(&audio->settings);
    audio->settings.loopCount = 0;
}

void BehaviorTurnstile::OnCollision(GameObject* other) {
    if (!other) return;
    if (opened) {
        if (other->entityType == BehaviorDeliveryPoint::playerEntity) Boost(*other);
        return;
    }
    // A contact during a sound that is still playing doesn't restart it, but the particle burst
    // below happens on every locked contact.
    if (audio && !audio->ownGroup.IsPlaying()) {
        audio->ownGroup.Stop();
        audio->SetFaderGain(GainFromLinear(deniedVolume));
        // Counts only sounds that really started, so deniedPlays can stay behind deniedBursts.
        if (audio->PlayVariedAt(deniedSound, 0.1f) == SOUND_OK) ++deniedPlays;
    }
    if (ParticleEmitter* emitter = Sibling<ParticleEmitter>()) {
        emitter->Burst();
        ++deniedBursts;
    }
}

void BehaviorTurnstile::Boost(GameObject& player) {
    Collider* collider = Sibling<Collider>();
    auto* controller = player.Get<BehaviorPlayerController>();
    // The shape doubles as the "not yet used" mark: it turns into a line below, so later contacts
    // with this gate stop here.
    if (!collider || !controller || collider->shape != Collider::Box) return;
    // A gate whose index is already below the passed count gives no boost: with 2 passed, gates 0
    // and 1 are refused and gate 2 is accepted.
    if (turnstileIndex < controller->turnstilesPassed) return;
    // Raising the count makes this gate's indicator remove itself and lets arrows with the next
    // index show.
    ++controller->turnstilesPassed;
    controller->boostTimer = controller->turnstileBoostTimer;
    // From here on a wall facing back the way the skater came.
    collider->shape = Collider::Line;
    // front() on an empty vector is undefined, so a collider without segments gets one first.
    if (collider->segments.empty()) collider->segments.emplace_back();
    LineSegment& wall = collider->segments.front();
    wall.p0 = {0.0f, 800.0f};
    wall.p1 = {0.0f, -64.0f};
    // The arguments are p1 minus p0: -64 - 800 = -864 down and 0 across, which gives -pi/2, or -90
    // degrees.
    wall.angle = PortableAtan2(-864.0f, 0.0f);
    wall.angleDegrees = wall.angle * 180.0f / kPi;
    ++boosts;
    if (auto* camera = player.Get<BehaviorCameraFollow>()) camera->Shake(boostShake, boostShakeSeconds);
    if (audio) {
        audio->ownGroup.Stop();
        audio->SetFaderGain(GainFromLinear(boostVolume));
        audio->PlayVariedAt(boostSound, 0.2f);
    }
    if (EventSystem* events = GetEngine().Get<EventSystem>()) {
        // The event carries this component so that each spinner can tell whether its own gate was
        // reached.
        events->SendEvent(std::make_shared<event_turnstileReached>(this));
    }
}

// A tempo of 150 gives 1.25 and 90 gives 0.75; zero, negative, infinite and NaN values give 1.
float BehaviorTurnstile::OpenIdleFrequency(float tempo) {
    // A zero rate would stop the hum, a negative one play it backwards.
    return std::isfinite(tempo) && tempo > 0.0f ? tempo / 120.0f : 1.0f;
}

