// Cue points in a decoded file split it into sub-sounds: the variants a sound plays at random.
#include <numbers>

#include "MixerTestSupport.h"

namespace mixtest {
namespace {

// Writes WAV files made of stretches of known length, loads them and checks that the cue points
// turn into sub-sounds with the right count, length, audio and lifetime. A sub-sound is reached by
// index through its parent, then either measured or played on the master group and rendered, so
// that single frames can be compared. It has no life of its own: releasing the parent ends it, so
// the parent must stay loaded while a sub-sound is in use.
class SubSoundTest : public MixerTest {};

TEST_F(SubSoundTest, CuesMakeOneSubSoundPerStretch) {
    struct Case {
        const char* what;
        // Frame positions, in the order they are written to the file, which need not be ascending.
        std::vector<uint32_t> cues;
        bool stream;
        std::vector<unsigned> lengths;  // of the sub-sounds, in frames
    };
    // Each file holds 1000 + 2000 + 3000 = 6000 frames. A sub-sound runs from its cue to the next
    // one, the last to the end of the file: cues 1000 and 3000 give 3000 - 1000 = 2000 and 6000 -
    // 3000 = 3000 frames.
    const std::vector<Case> cases = {
        {"no cues", {}, false, {}},
        {"one cue marks a place, not variants", {0}, false, {}},
        {"three variants", {0, 1000, 3000}, false, {1000, 2000, 3000}},
        {"cues out of order are sorted", {3000, 0, 1000}, false, {1000, 2000, 3000}},
        {"audio before the first cue belongs to no variant", {1000, 3000}, false, {2000, 3000}},
        {"streams keep one piece", {0, 1000, 3000}, true, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each case its own file, because the loop does not release the sounds
        // of earlier cases.
        mix::Sound* sound = Load(WriteCued(folder, "cued" + std::to_string(n++) + ".wav", {1000, 2000, 3000}, c.cues), c.stream);
        ASSERT_NE(sound, nullptr);
        int count = -1;
        ASSERT_EQ(sound->getNumSubSounds(&count), mix::OK);
        // Must stop the test on a mismatch: count indexes c.lengths below, and a larger one would
        // read past its end.
        ASSERT_EQ(count, static_cast<int>(c.lengths.size()));
        for (int i = 0; i < count; ++i) {
            mix::Sound* sub = nullptr;
            ASSERT_EQ(sound->getSubSound(i, &sub), mix::OK);
            ASSERT_NE(sub, nullptr);
            unsigned length = 0;
            EXPECT_EQ(sub->getLength(&length, mix::TIMEUNIT_PCM), mix::OK);
            EXPECT_EQ(length, c.lengths[static_cast<size_t>(i)]) << "sub-sound " << i;
            int nested = -1;
            EXPECT_EQ(sub->getNumSubSounds(&nested), mix::OK);
            EXPECT_EQ(nested, 0);
        }
        mix::Sound* none = nullptr;
        // count is the first index past the end; without sub-sounds it is 0, so even index 0 is
        // refused.
        EXPECT_EQ(sound->getSubSound(count, &none), mix::ERR_INVALID_PARAM);
        EXPECT_EQ(sound->getSubSound(-1, &none), mix::ERR_INVALID_PARAM);
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(SubSoundTest, ASubSoundPlaysOnlyItsStretch) {
    mix::Sound* sound = Load(WriteCued(folder, "three.wav", {1000, 2000, 3000}, {0, 1000, 3000}));
    mix::Sound* middle = nullptr;
    ASSERT_EQ(sound->getSubSound(1, &middle), mix::OK);
    ASSERT_EQ(system->playSound(middle, master, false, nullptr), mix::OK);
    // Long enough to expose an overrun: the third stretch would fill frames 2000 to 4999.
    Audio audio = Render(8000);
    const float centre = 0.2f * static_cast<float>((std::numbers::sqrt2 / 2));  // mono at the centre
    EXPECT_NEAR(audio.left[0], centre, 1e-4);
    EXPECT_NEAR(audio.left[1999], centre, 1e-4);
    EXPECT_EQ(LastAbove(audio.left, 1e-6), 1999) << "the third stretch must not follow";
    EXPECT_LT(Peak(audio.left, 0, 2000), centre + 1e-4) << "nothing of the other stretches";
}

TEST_F(SubSoundTest, ALoopingSubSoundRepeatsOnlyItsStretchAtAnyRate) {
    // The stretch points into its parent's frames: every pass, on the direct and the resampled
    // path, must read the middle stretch (0.2) and never its neighbours (0.1, 0.3).
    mix::Sound* sound = Load(WriteCued(folder, "loops.wav", {1000, 2000, 3000}, {0, 1000, 3000}));
    mix::Sound* middle = nullptr;
    ASSERT_EQ(sound->getSubSound(1, &middle), mix::OK);
    const float centre = 0.2f * static_cast<float>(std::numbers::sqrt2 / 2);
    for (const float pitch : {1.0f, 1.5f}) {
        SCOPED_TRACE(pitch);
        // Starts paused, so that loop mode, loop count and pitch are all set before the first
        // frame is mixed.
        mix::Channel* channel = Play(middle, master, true);
        ASSERT_NE(channel, nullptr);
        ASSERT_EQ(channel->setMode(mix::MODE_LOOP_NORMAL), mix::OK);
        ASSERT_EQ(channel->setLoopCount(2), mix::OK);  // three passes
        ASSERT_EQ(channel->setPitch(pitch), mix::OK);
        ASSERT_EQ(channel->setPaused(false), mix::OK);
        // Output frames for three passes: 6000 at pitch 1, 6000 / 1.5 = 4000 at pitch 1.5.
        const int length = static_cast<int>(3 * 2000 / pitch);
        Audio audio = Render(length + 2000);
        // Away from the ends (where the resampler meets silence) every frame is the middle value.
        for (int i = 64; i < length - 64; ++i) {
            ASSERT_NEAR(audio.left[static_cast<size_t>(i)], centre, 2e-3) << "frame " << i;
        }
        EXPECT_LT(Peak(audio.left, length + 64, length + 2000), 1e-6) << "three passes, then silence";
    }
}

TEST_F(SubSoundTest, SubSoundsGoWithTheirSound) {
    mix::Sound* sound = Load(WriteCued(folder, "two.wav", {4000, 4000}, {0, 4000}));
    mix::Sound* first = nullptr;
    ASSERT_EQ(sound->getSubSound(0, &first), mix::OK);
    EXPECT_EQ(first->release(), mix::ERR_SUBSOUNDS) << "a sub-sound is not released on its own";
    ASSERT_EQ(system->playSound(first, master, false, nullptr), mix::OK);
    Render(512);
    ASSERT_EQ(sound->release(), mix::OK);
    // Only 512 + 1024 = 1536 of the sub-sound's 4000 frames have passed by then, so the silence
    // cannot be its natural end. The first 512 frames after the release are not judged.
    EXPECT_LT(Peak(Render(1024).left, 512, 1024), 1e-6) << "releasing the sound stops its sub-sounds";
    int count = -1;
    EXPECT_EQ(first->getNumSubSounds(&count), mix::ERR_INVALID_HANDLE);
    EXPECT_EQ(system->playSound(first, master, false, nullptr), mix::ERR_INVALID_HANDLE);
}

TEST_F(SubSoundTest, ACuedFileMadeAgainHasTheSameVariants) {
    const std::string path = WriteCued(folder, "again.wav", {1000, 2000, 3000}, {0, 1000, 3000});
    // The file is written once and loaded twice, the first sound not being released in between;
    // both loads must give the same three lengths.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        mix::Sound* sound = Load(path);
        ASSERT_NE(sound, nullptr);
        int count = -1;
        ASSERT_EQ(sound->getNumSubSounds(&count), mix::OK);
        ASSERT_EQ(count, 3);
        for (int i = 0; i < count; ++i) {
            mix::Sound* sub = nullptr;
            ASSERT_EQ(sound->getSubSound(i, &sub), mix::OK);
            unsigned length = 0;
            ASSERT_EQ(sub->getLength(&length, mix::TIMEUNIT_PCM), mix::OK);
            EXPECT_EQ(length, 1000u * static_cast<unsigned>(i + 1));
        }
    }
}

}  // namespace
}  // namespace mixtest
