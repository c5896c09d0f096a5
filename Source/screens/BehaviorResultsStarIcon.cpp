/*
 * Reacts to the results tick events: an icon ignores ids outside its own set, and on a match
 * changes its frame, plays its effects and enlarges itself. Update then shrinks the icon back. The
 * two meet in the sibling BehaviorUI's `baseScale`, with the size remembered at Init as the
 * resting value.
 */
#include "screens/BehaviorResultsStarIcon.h"

#include "audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "graphics/Sprite.h"
#include "particles/ParticleEmitter.h"
#include "ui/BehaviorUI.h"

void BehaviorResultsStarIcon::Init() {
    if (auto* events = GetEngine().Get<EventSystem>()) events->AddListener(EventResultsStarsTickUp, this);
    // Taken before any tick enlarges the icon, as this is the size Update returns to.
    if (const BehaviorUI* ui = Sibling<BehaviorUI>()) baseScale = ui->baseScale;
    if (const AudioSource* audio = Sibling<AudioSource>()) {
        deliverSound = audio->IndexOf("deliver");
        cheerSound = audio->IndexOf("cheer");
    }
    Component::Init();
}

void BehaviorResultsStarIcon::OnEvent(std::shared_ptr<event_base> event) {
    if (!event || event->type != EventResultsStarsTickUp) return;
    const int id = static_cast<const event_resultsStarsTickUp&>(*event).star;
    if (tickIds.count(id) == 0) return;
    Sprite* sprite = Sibling<Sprite>();
    // Odd ids complete a star and even ids half-fill it: of the pair 2 and 3, id 2 shows frame 1
    // and id 3 shows frame 2.
    if (id % 2 != 0) {
        if (sprite) sprite->frameIndex = 2;
        if (ParticleEmitter* emitter = Sibling<ParticleEmitter>()) emitter->Burst();
        ++chimes;
        // The completing ids 1, 3 and 5 give rates of about 0.83, 1.17 and 1.5.
        lastPitch = ChimePitch(id);
        cheered = cheered || id == 5;
        if (AudioSource* audio = Sibling<AudioSource>()) {
            audio->settings.frequency = lastPitch;
            if (Sound* sound = audio->SoundAt(deliverSound)) sound->SoundPlayFromSettings(&audio->settings);
            if (id == 5) {
                // The cheer shares the chime's settings, so the raised rate is put back to normal
                // first.
                audio->settings.frequency = 1.0f;
                if (Sound* sound = audio->SoundAt(cheerSound)) sound->SoundPlayFromSettings(&audio->settings);
            }
        }
    } else if (sprite) {
        sprite->frameIndex = 1;
    }
    // Scales the remembered size, not the current one, so ticks in quick succession do not
    // multiply up.
    if (BehaviorUI* ui = Sibling<BehaviorUI>()) ui->baseScale = {baseScale.x * scaleIntensity, baseScale.y * scaleIntensity};
}

void BehaviorResultsStarIcon::Update(float dt) {
    Component::Update(dt);
    BehaviorUI* ui = Sibling<BehaviorUI>();
    if (!ui || (ui->baseScale.x == baseScale.x && ui->baseScale.y == baseScale.y)) return;
    const float d = dt * scaleDecayRate;
    // Snaps to the exact resting size once either axis would pass it, which lets the equality test
    // above end the shrinking. From 1.5 to 1.0 at a decay rate of 2 takes about a quarter of a
    // second.
    if (ui->baseScale.x - d < baseScale.x || ui->baseScale.y - d < baseScale.y) {
        ui->baseScale = baseScale;
    } else {
        ui->baseScale = {ui->baseScale.x - d, ui->baseScale.y - d};
    }
}


std::string BehaviorResultsStarIcon::JoinedIds() const {
    std::string ids;
    for (int id : tickIds) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    return ids;
}
