#pragma once
// The audio result vocabulary and the fader's decibel scale. Every audio call returns an int:
// a mixer result (0 success, 1..81 errors) or one of the negative SOUND_ERROR codes.

// The three top groups, and the index into the audio system's group array.
enum SOUND_GROUP : int {
    SOUND_GROUP_SFX = 0,
    SOUND_GROUP_UI = 1,
    SOUND_GROUP_MUSIC = 2,
    SOUND_GROUP_COUNT = 3,
};

enum SOUND_ERROR : int {
    SOUND_OK = 0,
    SOUND_ERROR_UNKNOWN = -1,
    SOUND_ERROR_INVALID_GROUP = -2,
    SOUND_ERROR_NULL_SOUND = -3,
    SOUND_ERROR_VOLUME_LOW = -4,
    SOUND_ERROR_VOLUME_HIGH = -5,
    SOUND_ERROR_FREQUENCY = -6,
    SOUND_ERROR_PAN = -7,
    SOUND_ERROR_NULL_SETTINGS = -8,
    SOUND_ERROR_NO_FILEPATH = -9,
    SOUND_ERROR_ALLOCATION = -10,
    SOUND_ERROR_NOT_INITIALIZED = -11,
    SOUND_ERROR_ARRAY_FULL = -12,
    SOUND_ERROR_INVALID_FADE = -13,
    SOUND_ERROR_NOTHING_DONE = -14,
    SOUND_ERROR_NULL_SYSTEM = -15,
};

enum SOUND_FADE : int {
    SOUND_FADE_DOWN = -1,
    SOUND_FADE_NONE = 0,
    SOUND_FADE_UP = 1,
};

// The text every audio message appends to its fixed part.
const char* AudioErrorString(int code);

// Fader gain in dB for a linear volume: full volume (1) is +10 dB, the fader's top; 0 and
// below is -80 dB, silence.
float GainFromLinear(float linear);
float LinearFromGain(float gain);
