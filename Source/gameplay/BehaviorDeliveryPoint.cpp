/*
 * Init hooks a handler onto the sibling collider, counts the turnstiles to the left, draws a skin
 * and spawns an arrow aimed at this object. From then on the collision handler drives everything:
 * the first contact with a player or package sends the event, plays a sound, starts the cheer and
 * sets delivered. The cheer's listener then moves the skeleton from the reaction to the looping
 * happy animation.
 */
#include "gameplay/BehaviorDeliveryPoint.h"

#include "audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/RandomSource.h"
#include "engine/Trace.h"
#include "gameplay/BehaviorTargetArrow.h"
#include "graphics/SpineInstance.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr const char* kReaction = "recievePackageReaction";
constexpr const char* kHappy = "idleHappy";

// The number of objects named "Turnstile" in the object's scene left of x.
int TurnstilesBefore(const GameObject& self, float x) {
    int count = 0;
    if (!self.sceneObjects) return 0;
    for (const GameObject* object : *self.sceneObjects) {
        if (object->name != "Turnstile") continue;
        const Transform* transform = object->Get<Transform>();
        // Strictly left: with turnstiles at 10, 20 and 30 and x at 20, the count is 1. An object
        // without a transform is not counted.
        if (transform && transform->translation.x < x) ++count;
    }
    return count;
}

}  // namespace


void BehaviorDeliveryPoint::Init() {
    if (Collider* collider = Sibling<Collider>()) {
        collider->collisionHandlers.push_back([this](GameObject*, GameObject* other) { OnCollision(other); });
    } else {
        TraceError("BehaviorDeliveryPoint", "Init", "A delivery point needs a Collider to receive packages");
    }
    sprite = Sibling<Sprite>();
    skeleton = sprite ? sprite->spine.get() : nullptr;
    deliveredEvent.Make(this, false);
    const Transform* transform = Sibling<Transform>();
    // Must be set before SpawnArrow, which copies the index into the arrow.
    turnstileIndex = owner && transform ? TurnstilesBefore(*owner, transform->translation.x) : 0;
    ChooseSkin();
    SpawnArrow();
    Component::Init();
}

void BehaviorDeliveryPoint::ChooseSkin() {
    if (skinCount <= 0) {
        // Without names there is nothing to choose from; the skeleton keeps its default skin.
        TraceError("BehaviorDeliveryPoint", "Init", "A delivery point needs at least one name in \"skinnames\"");
        return;
    }
    // The draw indexes skinNames directly, so skinCount must match the list's size, as Describe
    // keeps it.
    skinIndex = RandomSource::For(RandomSource::Purpose::Skins).Below(skinCount);
    const std::string& skin = skinNames[static_cast<size_t>(skinIndex)];
    if (skeleton) {
        skeleton->SetSkin(skin);
        skeleton->defaultSkin = skin;
    }
}

void BehaviorDeliveryPoint::SpawnArrow() {
    SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    if (!scenes || scenes->scenes.empty()) return;
    // The arrow goes into the last scene of the list, which need not be the one holding this
    // object.
    GameObject* arrowObject = scenes->SpawnObject(scenes->scenes.back()->name, "Arrow");
    arrow.Set(arrowObject);
    if (!arrowObject) return;
    if (auto* pointer = arrowObject->Get<BehaviorTargetArrow>()) {
        pointer->target.Set(owner);
        pointer->targetIndex = turnstileIndex;
    }
}

void BehaviorDeliveryPoint::OnCollision(GameObject* other) {
    // The handler stays on the collider after a delivery, so later contacts end here and cannot
    // send a second event.
    if (delivered || !other) return;
    if (other->entityType != playerEntity && other->entityType != packageEntity) return;
    if (EventSystem* events = GetEngine().Get<EventSystem>()) {
        // The flag is true when the player made the contact and false when a package did.
        events->SendEvent(deliveredEvent.Make(this, other->entityType == playerEntity));
    }
    if (AudioSource* audio = Sibling<AudioSource>()) audio->PlayVariedAt(0, 0.2f);
    Cheer();
    delivered = true;
}

void BehaviorDeliveryPoint::Cheer() {
    if (!skeleton) return;
    tarn::skel::TrackEntry* entry = skeleton->PlayAnimation(kReaction, 0, false, 0.0f);
    if (!entry) return;
    // The listener holds the skeleton's pointer, not this component, so the skeleton must live as
    // long as the track entry can still call it.
    SpineInstance* spine = skeleton;
    entry->listener = [spine](tarn::skel::AnimationState&, tarn::skel::TrackEntry&, tarn::skel::EventType type,
                              const tarn::skel::Event*) {
        if (type != tarn::skel::EventType::Complete) return;
        spine->PlayAnimation(kHappy, 0, true, 0.0f);
        // A step of zero seconds followed by Apply puts the skeleton into the happy pose at once,
        // without moving the animation on.
        spine->state->Update(0.0f);
        spine->state->Apply(*spine->skeleton);
    };
}


std::string BehaviorDeliveryPoint::SkinName() const {
    // Before a draw skinIndex is -1, which gives the empty name.
    const bool chosen = skinIndex >= 0 && static_cast<size_t>(skinIndex) < skinNames.size();
    return chosen ? skinNames[static_cast<size_t>(skinIndex)] : std::string();
}
