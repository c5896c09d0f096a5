#pragma once
#include <memory>
#include <vector>

#include "audio/IPlayerView.h"
#include "audio/SoundGroup.h"
#include "engine/Vector.h"
#include "objects/DescribedComponent.h"
#include "objects/ComponentType.h"

namespace tarn::mix {
class Dsp;
}

class AudioSource;
class Physics;
class Transform;

// The skater's movement as sound: rolling, grinding, falling, landing, stopping and the jump
// the controller asks for; and a room echo and reverb on the effects group from how much is
// near the player. Its sounds play from a private audio source.
class PlayerSound : public DescribedComponent<PlayerSound>, public IJumpSound {
public:
    static constexpr int TypeNumber = ComponentType::PlayerSound;
    static constexpr const char* TypeName = "PlayerSound";
    enum SoundIndex : int { Skate = 0, Rail, JumpSound, Fall, Land, Stop, SoundCount };
    enum VolumeIndex : int { RunVolume = 0, JumpVolume, FallVolume, LandVolume, StopVolume, VolumeCount };

    std::unique_ptr<AudioSource> audioSource;
    IPlayerView* controller = nullptr;  // looked up each frame, never kept across frames
    Physics* physics = nullptr;
    Transform* transform = nullptr;
    std::vector<Vec3> staticGeometry;
    std::vector<float> nearbyDistances;
    float distanceLimit = 1000000.0f;
    tarn::mix::Dsp* echo = nullptr;
    tarn::mix::Dsp* reverb = nullptr;
    int soundIndices[SoundCount] = {-1, -1, -1, -1, -1, -1};
    float volumes[VolumeCount] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    float runTimer = 0.0f;
    float runTriggerTime = 0.0f;
    float runRandomness = 0.0f;
    bool running = false;
    float runVelocityThreshold = 0.0f;
    float previousVx = 0.0f;
    float previousVy = 0.0f;
    float grindTime = 0.0f;
    float jumpRandomness = 0.0f;
    bool wasGrinding = false;
    bool wasGrounded = true;
    float baseVolume = 0.0f;
    float baseFrequency = 0.0f;
    // Against a wall: a scrape loop in a group of its own (its loudness follows the slide
    // speed without touching the source's fader) and the kick of a wall-run boost. -1: the
    // source has no such sound, and none plays.
    int wallSlideIndex = -1;
    int wallBoostIndex = -1;
    float wallSlideVolume = -1.0f;  // "Wall Slide Volume", at full slide speed
    float wallBoostVolume = -1.0f;  // "Wall Boost Volume"
    bool wallSliding = false;
    SoundGroup slideGroup;
    // What the room acoustics last sent, for the dump.
    float echoDelay = 0.0f, echoWet = 0.0f, reverbDecay = 0.0f, reverbWet = 0.0f;

    PlayerSound();
    PlayerSound(const PlayerSound& other);
    ~PlayerSound() override;

    template <typename V>
    void Describe(V& v) {
        v.Float("Run Trigger Time", runTriggerTime);
        v.Float("Run Velocity Threshold", runVelocityThreshold);
        v.Float("Run Randomness", runRandomness);
        v.Float("Jump Randomness", jumpRandomness);
        // Below 0 a sound plays at the source's own loudness.
        v.Float("Run Volume", volumes[RunVolume]);
        v.Float("Jump Volume", volumes[JumpVolume]);
        v.Float("Fall Volume", volumes[FallVolume]);
        v.Float("Land Volume", volumes[LandVolume]);
        v.Float("Stop Volume", volumes[StopVolume]);
        v.Float("Wall Slide Volume", wallSlideVolume);
        v.Float("Wall Boost Volume", wallBoostVolume);
        v.State("running", running);
        v.Shown("Run Timer", runTimer);
        v.State("grindTime", grindTime);
        v.State("wallSliding", wallSliding);
        v.Dumped("echoDelay", echoDelay);
        v.Dumped("echoWet", echoWet);
        v.Dumped("reverbDecay", reverbDecay);
        v.Dumped("reverbWet", reverbWet);
    }

    // The object document: its "PlayerSound" member (keys or a file path) and the private
    // source's "AudioSource" member.
    void ReadDocument(const JsonValue& document);

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;
    int PlayJump() override;
    int PlayWallBoost() override;

    IPlayerView* FindController() const;
    // The room acoustics for the values gathered this frame.
    void RoomAcoustics();

private:
    void ReadDocumentAt(const JsonValue& document, int depth);
    void WallSlide(bool sliding, float vy);
    int PlayAt(int index, float variation);
};
