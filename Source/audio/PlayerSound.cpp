/*
 * Turns the skater's movement into sound by comparing each frame's velocity and contact state with
 * the previous frame's. Init resolves sound positions and default volumes from a private audio
 * source, gathers nearby level geometry and adds an echo and a reverb to the effects group. Update
 * refreshes the room effects first, then handles rolling, falling, landing, stopping and wall
 * sliding in that order. These steps share one fader and one settings object, so a later step
 * overrides an earlier one; only the wall scrape has a group of its own.
 */
#include "audio/PlayerSound.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioDataFile.h"
#include "audio/AudioSource.h"
#include "audio/Sound.h"
#include "audio/AudioSystem.h"
#include "audio/SoundGroup.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/Trace.h"
#include "mixer/Mixer.h"
#include "objects/GameObject.h"
#include "objects/IComponentManager.h"
#include "objects/Transform.h"
#include "physics/Physics.h"

namespace mix = tarn::mix;

namespace {

// Keeps a file that names itself from recursing forever: depths 0 to 7 are read, depth 8 is
// refused.
constexpr int kMaxFileDepth = 8;
// Vertical speed is negative on the way down; anything below this counts as a fall, both for
// starting the fall loop and for allowing a landing sound.
constexpr float kFallSpeed = -50.0f;
// The order must match SoundIndex, since Init uses the same number for both.
constexpr const char* kFragments[PlayerSound::SoundCount] = {"skate", "rail", "jump", "fall", "land", "stop"};
constexpr float kWallSpeed = 50.0f;       // slower along the wall than this makes no scrape
constexpr float kFullSlideSpeed = 700.0f;  // the scrape is at its volume from here
constexpr float kQuietestSlide = 0.3f;

// The position of the first sound whose path holds the fragment, or -1.
int IndexNamed(const AudioSource& source, const char* fragment) {
    for (size_t i = 0; i < source.sounds.size(); ++i) {
        if (source.sounds[i] && source.sounds[i]->path.find(fragment) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

mix::ChannelGroup* EffectsGroup() {
    AudioSystem* audio = AudioSystem::Instance();
    SoundGroup* group = audio ? audio->GetGroup(SOUND_GROUP_SFX) : nullptr;
    return group ? group->channelGroup : nullptr;
}

// Detaches before releasing and clears the caller's pointer, so a second call does nothing. With
// the audio system gone, only the pointer is dropped.
void ReleaseFromEffects(mix::Dsp*& dsp) {
    if (!dsp) return;
    const AudioSystem* audio = AudioSystem::Instance();
    if (audio && audio->system) {
        if (mix::ChannelGroup* group = EffectsGroup()) group->removeDSP(dsp);
        dsp->release();
    }
    dsp = nullptr;
}

}  // namespace

PlayerSound::PlayerSound() : audioSource(std::make_unique<AudioSource>()) {}

// The private source is duplicated, so the two components never share a fader or settings. The
// effects, the scrape group, the geometry and the timers are not taken over; the copy builds or
// gathers its own from Init on. Sound positions and volumes already resolved carry over.
PlayerSound::PlayerSound(const PlayerSound& other)
    : DescribedComponent(other),
      audioSource(other.audioSource ? std::make_unique<AudioSource>(*other.audioSource) : std::make_unique<AudioSource>()),
      distanceLimit(other.distanceLimit),
      runTriggerTime(other.runTriggerTime),
      runRandomness(other.runRandomness),
      runVelocityThreshold(other.runVelocityThreshold),
      jumpRandomness(other.jumpRandomness),
      wallSlideIndex(other.wallSlideIndex),
      wallBoostIndex(other.wallBoostIndex),
      wallSlideVolume(other.wallSlideVolume),
      wallBoostVolume(other.wallBoostVolume) {
    initialised = false;
    std::copy(std::begin(other.soundIndices), std::end(other.soundIndices), soundIndices);
    std::copy(std::begin(other.volumes), std::end(other.volumes), volumes);
}

PlayerSound::~PlayerSound() {
    // A released group hands its channels to the master group: the scrape loop must end first.
    const AudioSystem* audio = AudioSystem::Instance();
    if (audio && audio->system) slideGroup.Stop();
    ReleaseFromEffects(echo);
    ReleaseFromEffects(reverb);
}

void PlayerSound::ReadDocument(const JsonValue& document) { ReadDocumentAt(document, 0); }

void PlayerSound::ReadDocumentAt(const JsonValue& document, int depth) {
    const JsonValue* member = JsonMember(document, TypeName);
    if (member && member->IsString()) {
        const std::string path = member->GetString();
        const std::string failure = "Failed to read PlayerSound " + path;
        JsonDocument file;
        if (!IsGamePath(path)) {
            TraceError("PlayerSound", "Read", failure + ". The path leaves the game folder.");
        } else if (depth >= kMaxFileDepth) {
            TraceError("PlayerSound", "Read", failure + ". Too many nested files.");
        } else if (ReadAudioDataFile(path, "PlayerSound", failure, file)) {
            ReadDocumentAt(file, depth + 1);
        }
        // A path replaces the object: the named file is read as a whole document, and an
        // "AudioSource" member beside the path is not looked at.
        return;
    }
    if (member && member->IsObject()) Read(*member);
    if (JsonMember(document, "AudioSource")) audioSource->Read(document);
}

void PlayerSound::Init() {
    Component::Init();
    audioSource->owner = owner;
    audioSource->Init();
    audioSource->initialised = true;
    controller = FindController();
    if (controller) controller->SetPlayerSound(this);
    physics = owner ? owner->Get<Physics>() : nullptr;
    wasGrounded = controller && controller->IsGrounded();
    // Must follow the source's Init, which sets up the fader read here, and come before the
    // negative volumes are filled in below.
    baseVolume = LinearFromGain(audioSource->FaderGain());
    baseFrequency = audioSource->settings.frequency;
    // The Skate position stands for the whole table: if it is unset, all six are looked up by name
    // fragment.
    if (soundIndices[Skate] < 0) {
        for (int i = 0; i < SoundCount; ++i) soundIndices[i] = audioSource->IndexOf(kFragments[i]);
    }
    for (float& volume : volumes) {
        if (volume < 0.0f) volume = baseVolume;
    }
    if (wallSlideIndex < 0) wallSlideIndex = IndexNamed(*audioSource, "wallSlide");
    if (wallBoostIndex < 0) wallBoostIndex = IndexNamed(*audioSource, "wallBoost");
    if (wallSlideVolume < 0.0f) wallSlideVolume = baseVolume;
    if (wallBoostVolume < 0.0f) wallBoostVolume = baseVolume;
    slideGroup.Init();
    if (audioSource->parentGroup && slideGroup.channelGroup) {
        // The scrape group hangs from the source's parent group and not from ownGroup, so the
        // ownGroup.Stop calls for landing, stopping and jumping do not end the scrape.
        audioSource->parentGroup->AddSubGroup(slideGroup);
        // The scrape is the skater's own sound like the rest: it ducks the music with them.
        if (audioSource->ducksMusic) slideGroup.channelGroup->setSidechainSend(AudioSystem::MusicDuckKey);
    }
    if (EventSystem* events = GetEngine().Get<EventSystem>()) {
        events->AddListener(EventColliderPosition, this);
    }
    if (!transform && owner) transform = owner->Get<Transform>();
    if (staticGeometry.empty() && transform && owner && owner->sceneObjects) {
        // Every transform of the scene once: the level's geometry near the skater's depth.
        for (const GameObject* object : *owner->sceneObjects) {
            const Transform* other = object ? object->Get<Transform>() : nullptr;
            if (!other) continue;
            const Vec3& t = other->translation;
            // Positions are copied once, so an object that moves later still counts at its
            // starting place here. Objects with equal x and y, such as those at the origin, are
            // left out.
            if (t.z > -60.0f && t.z < 40.0f && t.x != t.y) staticGeometry.push_back(t);
        }
    }
    AudioSystem* audio = AudioSystem::Instance();
    mix::ChannelGroup* effects = EffectsGroup();
    if (audio && audio->system && effects) {
        if (!reverb && audio->system->createDSPByType(mix::DSP_TYPE_SFXREVERB, &reverb) == mix::OK) {
            effects->addDSP(mix::DSP_HEAD, reverb);
            reverb->setActive(true);
            reverb->setBypass(false);
        }
        if (!echo && audio->system->createDSPByType(mix::DSP_TYPE_ECHO, &echo) == mix::OK) {
            effects->addDSP(mix::DSP_HEAD, echo);
            // No feedback means a single repeat instead of a trail of them.
            echo->setParameterFloat(mix::echo::FEEDBACK, 0.0f);
            echo->setActive(true);
            echo->setBypass(false);
        }
    }
}

IPlayerView* PlayerSound::FindController() const {
    return owner ? dynamic_cast<IPlayerView*>(owner->FindComponent(ComponentType::BehaviorPlayerController)) : nullptr;
}

void PlayerSound::OnEvent(std::shared_ptr<event_base> event) {
    if (!event || event->type != EventColliderPosition || !transform) return;
    const auto* moved = static_cast<const event_colliderPosition*>(event.get());
    if (!moved->transform || moved->transform == transform) return;
    const float dx = moved->transform->translation.x - transform->translation.x;
    const float dy = moved->transform->translation.y - transform->translation.y;
    const float d2 = dx * dx + dy * dy;
    // Both sides are squared, which avoids a square root: the default limit of 1000000 is a radius
    // of 1000. Depth is ignored.
    if (d2 <= distanceLimit) nearbyDistances.push_back(d2);
}

// Derives the echo and reverb from how many objects are near (b, full at 100) and how close they
// are (d). For 50 objects each at squared distance 200000: b = 0.5, sum = 1e7, d = 2e8 / 1e7 / 50
// = 0.4, so the echo delay is 160, the decay 600, the echo level 0.84 * 0.5 * 0.6 = 0.252 and the
// reverb level 0.4. With nothing near, b is 0 and both wet levels are 0, leaving the sound dry.
void PlayerSound::RoomAcoustics() {
    if (transform) {
        const float px = transform->translation.x, py = transform->translation.y;
        for (const Vec3& p : staticGeometry) {
            const float d2 = (px - p.x) * (px - p.x) + (py - p.y) * (py - p.y);
            if (d2 < distanceLimit) nearbyDistances.push_back(d2);
        }
    }
    const float n = static_cast<float>(nearbyDistances.size());
    float sum = 0.0f;
    for (float d : nearbyDistances) sum += d;
    const float b = std::min(n / 100.0f, 1.0f);
    const float c = (n > 0.0f && sum > 0.0f) ? 2e8f / sum / n : 1.0f;
    const float d = std::clamp(c, 0.0f, 1.0f);
    // With nothing near, the delay would divide by zero: the last one stays.
    if (b > 0.0f) echoDelay = d / b * 200.0f;
    reverbDecay = (1.0f - b) * 1200.0f;
    echoWet = (1.0f - 0.4f * d) * b * (1.0f - 0.8f * b);
    reverbWet = d * b * b * 4.0f;
    if (echo) {
        if (b > 0.0f) echo->setParameterFloat(mix::echo::DELAY, echoDelay);
        echo->setWetDryMix(1.0f, echoWet, 0.7f);
    }
    if (reverb) {
        reverb->setParameterFloat(mix::sfxreverb::DECAYTIME, reverbDecay);
        reverb->setWetDryMix(1.0f, reverbWet, 0.7f);
    }
    // Emptied so that the next pass counts only what is gathered after this one.
    nearbyDistances.clear();
}

int PlayerSound::PlayAt(int index, float variation) {
    return audioSource->PlayVariedAt(index, variation);
}

void PlayerSound::Update(float dt) {
    Component::Update(dt);
    controller = FindController();
    if (!controller || !physics) return;
    const bool g = controller->IsGrounded();
    const bool grinding = controller->IsGrinding();
    const float vx = physics->velocity.x, vy = physics->velocity.y;
    AudioSource& source = *audioSource;
    RoomAcoustics();
    source.Update(dt);
    // The rail answers the latch at once rather than a trigger time later.
    if (grinding && !wasGrinding) runTimer = runTriggerTime;
    wasGrinding = grinding;
    if (g && std::fabs(vx) > runVelocityThreshold) {
        running = true;
        // While the skater is fast enough, a rolling or rail sound starts each time the timer has
        // reached the trigger time; a trigger time of 0 starts one every frame. Pitch and loudness
        // change only on those frames.
        if (runTimer < runTriggerTime) {
            runTimer += dt;
        } else {
            if (grinding) {
                // At speed 750 this is 0.5 + 0.3 = 0.8 plus grindTime, which grows with each rail
                // sound and returns to 0 once the skater is too slow or off the ground.
                source.settings.frequency = std::fabs(vx) / 1500.0f + 0.3f + grindTime;
                PlayAt(soundIndices[Rail], 0.05f);
                source.SetFaderGain(GainFromLinear(std::fabs(vx) * volumes[RunVolume] / 2000.0f));
                grindTime += dt;
            } else {
                source.settings.frequency = std::fabs(vx) / 1000.0f + 0.3f;
                PlayAt(soundIndices[Skate], runRandomness);
                source.SetFaderGain(GainFromLinear(std::fabs(vx) * volumes[RunVolume] / 2000.0f));
            }
            runTimer = 0.0f;
        }
    } else {
        running = false;
        grindTime = 0.0f;
    }
    // True only on the frame that crosses the limit, so the loop starts once per fall and not on
    // each frame of it.
    if (vy < kFallSpeed && previousVy >= kFallSpeed) {
        source.settings.loopCount = -1;
        source.SetFaderGain(GainFromLinear(baseVolume));
        source.settings.frequency = baseFrequency;
        if (Sound* fall = source.SoundAt(soundIndices[Fall])) fall->SoundPlayFromSettings(&source.settings);
        // The settings are shared with the other sounds; left at -1, the next roll or landing
        // would loop too.
        source.settings.loopCount = 0;
    }
    if (vy < kFallSpeed) {
        // The fall grows louder with speed: 1500 gives half the fall volume, and 3000 or more
        // gives all of it.
        source.SetFaderGain(GainFromLinear(std::min(volumes[FallVolume], std::fabs(vy) * volumes[FallVolume] / 3000.0f)));
    }
    // Only a real fall lands with a thump: a skater set down on the ground at the level's start
    // (airborne for a frame, not moving) makes no sound.
    if (!wasGrounded && g && previousVy < kFallSpeed) {
        source.ownGroup.Stop();  // ends the fall loop
        // Uses the speed from the frame before, as the ground may already have stopped the skater
        // in this one. A landing at 1200 gives 0.8; at 900 or less it stays at 0.6.
        const float v = std::clamp(-previousVy / 1500.0f, 0.6f, 1.0f);
        source.SetFaderGain(GainFromLinear(v * volumes[LandVolume]));
        source.settings.frequency = baseFrequency;
        PlayAt(soundIndices[Land], jumpRandomness);
    }
    // Fires once, on the frame where the horizontal speed becomes exactly 0 on the ground.
    if (g && vx == 0.0f && previousVx != 0.0f) {
        source.ownGroup.Stop();
        source.SetFaderGain(GainFromLinear(volumes[StopVolume]));
        source.settings.frequency = baseFrequency;
        PlayAt(soundIndices[Stop], jumpRandomness);
    }
    // Called every frame, also with false, because that is what ends the scrape after leaving the
    // wall, touching the ground or slowing down.
    WallSlide(!g && controller->IsWallSliding() && std::fabs(vy) > kWallSpeed, vy);
    // Stored last: the checks above compare against the previous frame and would see no change if
    // these were updated earlier.
    wasGrounded = g;
    previousVx = vx;
    previousVy = vy;
}

void PlayerSound::WallSlide(bool sliding, float vy) {
    if (sliding) {
        // Loudness follows the slide each frame: 350 gives half the volume, and below 210 it stays
        // at 0.3 of it.
        slideGroup.SetVolume(wallSlideVolume * std::clamp(std::fabs(vy) / kFullSlideSpeed, kQuietestSlide, 1.0f));
    }
    // From here on only a change of state matters, so the loop is started once and not restarted
    // while the slide lasts.
    if (sliding == wallSliding) return;
    wallSliding = sliding;
    if (!sliding) {
        slideGroup.Stop();
        return;
    }
    Sound* scrape = audioSource->SoundAt(wallSlideIndex);
    if (!scrape) return;
    // A copy, so the endless loop and the group override do not leak into the settings the other
    // sounds use.
    SoundPlaySettings loop = audioSource->settings;
    loop.groupOverride = &slideGroup;
    loop.loopCount = -1;
    // The shared frequency may still hold the pitch of the last roll or grind.
    loop.frequency = baseFrequency;
    scrape->SoundPlayFromSettings(&loop);
}

// The position is checked before the fader or frequency is touched, so a call without a boost
// sound changes nothing. Unlike PlayJump, it lets sounds already playing go on.
int PlayerSound::PlayWallBoost() {
    AudioSource& source = *audioSource;
    if (wallBoostIndex < 0 || wallBoostIndex >= static_cast<int>(source.sounds.size())) return SOUND_ERROR_NULL_SOUND;
    if (!source.SoundAt(wallBoostIndex)) return SOUND_ERROR_NOTHING_DONE;
    source.SetFaderGain(GainFromLinear(wallBoostVolume));
    source.settings.frequency = baseFrequency;
    return PlayAt(wallBoostIndex, jumpRandomness);
}

int PlayerSound::PlayJump() {
    AudioSource& source = *audioSource;
    // Comes before the position is checked, so a jump cuts off the rolling or grinding sound even
    // when there is no jump sound to play.
    source.ownGroup.Stop();
    source.SetFaderGain(GainFromLinear(volumes[JumpVolume]));
    source.settings.frequency = baseFrequency;
    const int index = soundIndices[JumpSound];
    if (index < 0 || index >= static_cast<int>(source.sounds.size())) return SOUND_ERROR_NULL_SOUND;
    if (!source.SoundAt(index)) return SOUND_ERROR_NOTHING_DONE;
    return PlayAt(index, jumpRandomness);
}
