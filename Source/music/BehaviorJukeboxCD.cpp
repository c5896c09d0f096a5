/*
 * Slides and spins one CD in answer to song clicks. OnEvent compares the clicked track with its
 * own and sets the spin and slide flags; Update carries out delayed slides, then turns the disc.
 * Both move it through Offset, which is the sibling BehaviorUI's offsetX or, without one,
 * ownOffset.
 */
#include "music/BehaviorJukeboxCD.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "music/BehaviorJukeboxTracklist.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/SavedData.h"
#include "ui/BehaviorUI.h"

float& BehaviorJukeboxCD::Offset() {
    BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownOffset;
}

float BehaviorJukeboxCD::Offset() const {
    const BehaviorUI* ui = Sibling<BehaviorUI>();
    return ui ? ui->offsetX : ownOffset;
}

void BehaviorJukeboxCD::Init() {
    if (auto* events = GetEngine().Get<EventSystem>()) events->AddListener(EventJukeboxSongClick, this);
    // Home must be read before the shift below. Track 0 starts in place; with the default
    // distance, another CD whose home is 100 starts at -1900.
    home = Offset();
    spinning = trackNumber == 0;
    if (!spinning) Offset() = home + slideDistance;
    spinSpeed = 0.0f;
    Component::Init();
}

void BehaviorJukeboxCD::OnEvent(std::shared_ptr<event_base> event) {
    if (!event || event->type != EventJukeboxSongClick) return;
    const int index = static_cast<const event_jukeboxSongClick&>(*event).track;
    if (index == trackNumber) {
        spinning = true;
        spinSpeed = 0.0f;
        if (Transform* transform = Sibling<Transform>()) {
            transform->rotation = 0.0f;
            transform->dirty = true;
        }
        if (Offset() != home) {
            // A delayed slide only sets a flag here, and the next Update makes the jump.
            if (slideOnDelayed) slideOnPending = true;
            else Offset() = home;
        }
    } else {
        spinning = false;
        if (Offset() != home + slideDistance) {
            if (slideOffDelayed) slideOffPending = true;
            else Offset() = home + slideDistance;
        }
    }
}

void BehaviorJukeboxCD::Update(float dt) {
    Component::Update(dt);
    // Slides come before the motion check, so they still happen with motion effects off.
    if (slideOffPending) {
        Offset() = home + slideDistance;
        slideOffPending = slideOnPending = false;
    } else if (slideOnPending) {
        Offset() = home;
        slideOnPending = false;
    }
    if (!Options().motion || !spinning || !owner) return;
    GameObject* jukebox = owner->FindObject("Jukebox");
    const auto* tracklist = jukebox ? jukebox->Get<BehaviorJukeboxTracklist>() : nullptr;
    Transform* transform = Sibling<Transform>();
    if (!tracklist || !transform) return;
    transform->rotation += dt * spinSpeed;
    transform->dirty = true;
    const bool playing = !tracklist->paused;
    // Only the size of the configured acceleration counts: the sign is set anew here, negative to
    // speed up towards the default maximum of -5 and positive to brake.
    spinAcceleration = playing ? -std::fabs(spinAcceleration) : std::fabs(spinAcceleration);
    // A disc at rest starts only while music plays; otherwise braking would set it turning.
    if (std::fabs(spinSpeed) <= std::fabs(maxSpinSpeed) && (spinSpeed != 0.0f || playing)) {
        const float before = spinSpeed;
        spinSpeed += spinAcceleration * dt;
        // Running down stops at rest rather than turning the other way.
        if (before != 0.0f && (spinSpeed > 0.0f) != (maxSpinSpeed > 0.0f)) spinSpeed = 0.0f;
        // From rest in steps of 0.1 s the defaults give -1.5, -3, -4.5, then -6, which is held at
        // -5.
        if (std::fabs(spinSpeed) > std::fabs(maxSpinSpeed)) spinSpeed = maxSpinSpeed;
    }
}

