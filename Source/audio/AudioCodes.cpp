/*
 * Turns audio result codes into message texts and converts between linear volume and fader
 * decibels. Negative codes are the game's own and positive ones the mixer's, so one int can carry
 * either without a clash. The two conversions are inverses between the fader's floor and its top.
 */
#include "audio/AudioCodes.h"

#include <algorithm>
#include <cmath>

#include "mixer/Mixer.h"

const char* AudioErrorString(int code) {
    switch (code) {
        case SOUND_OK: return "Task failed successfully. :D";
        case SOUND_ERROR_UNKNOWN: return "Something went wrong! :(";
        case SOUND_ERROR_INVALID_GROUP: return "Invalid SOUND_GROUP.";
        case SOUND_ERROR_NULL_SOUND: return "NULL Sound pointer.";
        case SOUND_ERROR_VOLUME_LOW: return "Volume <= 0. Not audible.";
        case SOUND_ERROR_VOLUME_HIGH: return "Volume > 1. Clipping.";
        case SOUND_ERROR_FREQUENCY: return "Frequency multiplier <= 0.";
        case SOUND_ERROR_PAN: return "Pan out of range (< -1 or > 1).";
        case SOUND_ERROR_NULL_SETTINGS: return "NULL SoundPlaySettings pointer.";
        case SOUND_ERROR_NO_FILEPATH: return "Filepath does not exist.";
        case SOUND_ERROR_ALLOCATION: return "Failed to allocate new structure.";
        case SOUND_ERROR_NOT_INITIALIZED: return "Sound not initialized.";
        case SOUND_ERROR_ARRAY_FULL: return "Sound array full.";
        case SOUND_ERROR_INVALID_FADE: return "SOUND_FADE value not valid.";
        case SOUND_ERROR_NOTHING_DONE:
            return "Whatever function you called didn't do anything. Something is very broken in your audio engine.";
        case SOUND_ERROR_NULL_SYSTEM: return "NULL AudioSystem pointer.";
        default: break;
    }
    // The mixer's own codes carry their own texts; anything else is unknown there too.
    if (code >= tarn::mix::ERR_BADCOMMAND && code <= tarn::mix::ERR_TOOMANYSAMPLES) return tarn::mix::ResultText(code);
    return "Unknown error.";
}

// Each halving costs about 6 dB: 1 gives 10, 0.5 gives about 3.98. Zero is caught before the
// logarithm, which would be minus infinity, and inputs below about 0.00003 are held at -80. A NaN
// passes both tests and also ends at -80, because std::max keeps its first argument when the
// comparison is false.
float GainFromLinear(float linear) {
    if (linear > 1.0f) return 10.0f;
    if (linear <= 0.0f) return -80.0f;
    return std::max(-80.0f, 20.0f * std::log10(linear) + 10.0f);
}

// Not clamped: 10 dB gives 1, -80 dB gives about 0.00003 rather than 0, and gains above 10 give
// more than 1.
float LinearFromGain(float gain) { return std::pow(10.0f, (gain - 10.0f) / 20.0f); }
