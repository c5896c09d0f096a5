#pragma once
#include <string>
#include <vector>

#include "audio/AudioSource.h"

class IPlayerView;
class LevelSound;

// One layer of a level's music: an audio source that plays its entries one at a time, the
// next one starting exactly on the beat a cue fires on. Optionally follows the player's speed
// through a filter or its fader, or answers each delivery as a stinger.
class MusicSource : public AudioSource {
public:
    struct Cue {
        int trigger = 0;
        int phraseLength = 0;
        int beatOffset = 0;
    };
    enum VelocityDsp : int { LowPass = 3, HighPass = 5, Fader = 7 };

    LevelSound* levelSound = nullptr;
    std::vector<Cue> cues;
    int currentEntry = -1;
    bool velocityDriven = false;
    tarn::mix::Dsp* velocityEq = nullptr;
    int velocityDspType = Fader;
    float velocityDspAmount = 1.0f;
    // "Stinger": a short answer to every rise of the level's progress, on the next beat; each
    // cue plays its first entry again instead of moving on.
    bool stinger = false;
    // "Fill": a bar that leads into a layer's entry, queued by the level sound in the bar before
    // it; like a stinger it plays its first entry again on every cue.
    bool fill = false;
    unsigned long long lastStartClock = 0;  // the DSP clock the current entry was set to start at
    double lastDelay = 0.0;
    int cuesPlayed = 0;  // entries started by cues, for the dump

    explicit MusicSource(LevelSound* levelSound = nullptr);
    MusicSource(const MusicSource& other);
    ~MusicSource() override;
    Component* Clone() const override { return new MusicSource(*this); }
    void Inspect() override;

    // A music source file; the path must end in ".json" and stay in the game folder.
    void ReadFile(const std::string& path);
    void ReadSourceKeys(const JsonValue& keys);

    void Init() override;
    void Update(float dt) override;
    void OnBeat(int counter, float delay) override;

    // The player's smoothed speed, looked up now; false when there is no player.
    bool PlayerSpeed(float& speed) const;
    // The velocity filter's frequency or the fader gain for a speed, as Update sets them.
    float VelocityFrequency(float speed) const;
    static float VelocityFaderGain(float speed);

    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
};
