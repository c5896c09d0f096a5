#pragma once
#include "audio/AudioCodes.h"

class SoundGroup;

// How one play starts: into which group, how often, how loud, how fast and where.
struct SoundPlaySettings {
    SoundGroup* groupOverride = nullptr;  // when set, channels start in this group
    int group = SOUND_GROUP_SFX;          // the top group used without an override
    int loopCount = 0;                    // 0 once, n > 0 n more times, -1 until stopped
    float volume = 1.0f;                  // linear, 0..1
    float frequency = 1.0f;               // playback-rate multiplier
    float pan = 0.0f;                     // -1 left .. 1 right
};
