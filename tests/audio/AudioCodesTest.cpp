/*
 * Pins down the conversions that the rest of the audio code leans on: result codes to readable
 * text, and linear volume to fader gain in decibels and back. The tests run tables of inputs
 * without setting up an audio system.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioCodes.h"

namespace {

TEST(AudioErrorString, GivesTheTextOfEveryKindOfCode) {
    // -16 and 82 lie just past the last codes with a text of their own, -15 and 81, and must fall
    // back to the unknown text.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "Task failed successfully. :D"},
        {-1, "Something went wrong! :("},
        {-2, "Invalid SOUND_GROUP."},
        {-3, "NULL Sound pointer."},
        {-4, "Volume <= 0. Not audible."},
        {-5, "Volume > 1. Clipping."},
        {-6, "Frequency multiplier <= 0."},
        {-7, "Pan out of range (< -1 or > 1)."},
        {-8, "NULL SoundPlaySettings pointer."},
        {-9, "Filepath does not exist."},
        {-10, "Failed to allocate new structure."},
        {-11, "Sound not initialized."},
        {-12, "Sound array full."},
        {-13, "SOUND_FADE value not valid."},
        {-14, "Whatever function you called didn't do anything. Something is very broken in your audio engine."},
        {-15, "NULL AudioSystem pointer."},
        {-16, "Unknown error."},
        {82, "Unknown error."},
        {13, "Error loading file."},
        {18, "File not found."},
        {19, "Unsupported file or audio format."},
        {30, "An invalid object handle was used."},
        {31, "An invalid parameter was passed to this function."},
        {38, "Not enough memory or resources."},
        {81, "The length provided exceed the allowable limit."},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(AudioErrorString(c.code)), c.text) << "code " << c.code;
}

TEST(GainFromLinear, MapsFullVolumeToTheFadersTopAndFloorsAtSilence) {
    // The gain is 20 x log10(linear) + 10, held between -80 and 10: 0.5 gives -6.0206 + 10 =
    // 3.9794, 0.00001 would give -90 and stops at -80, and 2.0 stops at 10.
    const struct {
        float linear;
        float gain;
    } cases[] = {
        {1.0f, 10.0f},      {0.0f, -80.0f},  {0.8f, 8.0618f}, {0.0001f, -70.0f},
        {0.00001f, -80.0f}, {0.5f, 3.9794f}, {2.0f, 10.0f},   {-1.0f, -80.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(GainFromLinear(c.linear), c.gain, 1e-3) << "linear " << c.linear;
}

TEST(LinearFromGain, UndoesGainFromLinear) {
    // These inputs stay inside the clamped range; 2.0 would come back as 1.0, because the cap
    // loses the difference.
    for (float linear : {1.0f, 0.8f, 0.5f, 0.01f}) EXPECT_NEAR(LinearFromGain(GainFromLinear(linear)), linear, 1e-5);
    EXPECT_NEAR(LinearFromGain(10.0f), 1.0f, 1e-6);
    EXPECT_NEAR(LinearFromGain(-10.0f), 0.1f, 1e-6);
}

}  // namespace
