#pragma once
#include "audio/AudioCodes.h"

namespace tarn::mix {
class ChannelGroup;
class Dsp;
class System;
}  // namespace tarn::mix

// One mixer channel group with a stereo pan unit, a volume with an optional fade, and
// pause, resume and stop of everything that plays in it. Owns its group and its pan unit.
class SoundGroup {
public:
    int lastResult = 0;
    float targetVolume = 1.0f;
    float fadeRate = 0.0f;  // volume per second, signed
    int fadeDirection = SOUND_FADE_NONE;
    tarn::mix::ChannelGroup* channelGroup = nullptr;
    float currentPan = 0.0f;
    tarn::mix::Dsp* panDsp = nullptr;
    float lastSetVolume = 1.0f;  // what GetVolume answers when the mixer cannot

    SoundGroup() = default;
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;
    ~SoundGroup();

    int CreateFMODGroup(tarn::mix::System* system);
    // The channel group when missing, and the pan unit at the head of it.
    void Init();
    // Moves the child's channel group below this one.
    int AddSubGroup(SoundGroup& child);
    int SetVolume(float volume);  // never below 0, no upper limit
    float GetVolume();
    int Pause();
    int Resume();
    int Stop();
    // Talks to the mixer only when the pan changes.
    int SetPan(float pan);
    // Whether anything at or below this group is playing.
    bool IsPlaying();
    // The fade step.
    void Update(float dt);
    // Fades from the current volume towards `target` at `rate` per second in `direction`.
    int StartFade(float target, float rate, int direction);

private:
    int Check(int result, const char* operation, const char* message);
};
