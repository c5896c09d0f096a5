#pragma once
#include <string_view>

#include "audio/AudioCodes.h"
#include "engine/IAudioFocus.h"
#include "engine/IAudioVolumes.h"
#include "engine/ISystem.h"

namespace tarn::mix {
class ChannelGroup;
class Dsp;
class System;
}  // namespace tarn::mix

class SoundGroup;

// Owns the mixer system and the fixed mixing tree: a compressor and a limiter on the master group and the
// three top groups (effects, UI, music) that every sound plays into. There is one per process,
// published through Instance() for the sounds and groups made without a reference to it.
class AudioSystem : public ISystem, public IAudioFocus, public IAudioVolumes {
public:
    using SystemFactory = int (*)(tarn::mix::System** system);

    int TRACE_LEVEL = 0;  // 1: its own messages, 2: the master group every frame, 3: every top group
    int maxChannels = 128;
    unsigned initFlags = 0;
    tarn::mix::System* system = nullptr;
    SoundGroup* soundGroups[SOUND_GROUP_COUNT] = {};
    tarn::mix::ChannelGroup* masterGroup = nullptr;
    tarn::mix::Dsp* compressor = nullptr;
    tarn::mix::Dsp* limiter = nullptr;  // after the compressor: stacked sounds stay under the ceiling
    static constexpr float LimiterCeilingDb = -2.0f;  // sample peaks; full-band music overshoots up to 1 dB between samples
    // On the music group, keyed to the sources that duck the music (the skater's own sounds):
    // the music gives way a few dB while they sound and comes back over a quarter second.
    tarn::mix::Dsp* musicDuck = nullptr;
    static constexpr int MusicDuckKey = 0;
    static constexpr float MusicDuckThresholdDb = -19.0f;  // at full effects volume
    static constexpr float MusicDuckRatio = 1.8f;
    static constexpr float MusicDuckAttackMs = 5.0f;
    static constexpr float MusicDuckReleaseMs = 150.0f;  // detector and gain both: ~250 ms to recover
    float musicDuckEffectsVolume = 1.0f;  // the effects volume the duck's threshold was set for
    int lastResult = 0;

    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    std::string_view GetName() const override { return "Audio System"; }
    void Update(float dt) override;

    int PauseAll() override;
    int ResumeAll() override;
    int StopAll();

    tarn::mix::System* GetSystem() const { return system; }
    tarn::mix::ChannelGroup* GetMasterGroup() const { return masterGroup; }
    // The top group of a SOUND_GROUP value; null outside 0..2.
    SoundGroup* GetGroup(int group) const;

    float GroupVolume(int group) const override;
    void SetGroupVolume(int group, float volume) override;

    // Manual output only: mixes the next `frames` stereo frames of the master group here.
    int Render(float* interleaved, int frames);

    static AudioSystem* Instance();
    // Chosen before construction: no device and no mixer thread; Render drives the mix, so
    // runs are repeatable to the sample.
    static void SetManualOutput(bool manual);
    static bool ManualOutput();
    // The trace level a new audio system starts with.
    static void SetStartTraceLevel(int level);
    // Makes the mixer system; null restores the mixer's own. Tests stand in a failing one.
    static void SetSystemFactory(SystemFactory factory);

private:
    void Trace(const char* text);
    void AddMusicDuck();
    // The key is heard before the effects volume: the threshold follows that volume, so the
    // music ducks under the effects as the player hears them, and not at all when they are off.
    void FollowEffectsVolume();
    bool Step(int result, const char* operation, const char* failure, const char* success);
};
