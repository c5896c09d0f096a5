/*
 * Checks how an audio system starts, answers calls, mixes and ends, with a working mixer and with
 * a factory that yields none. The start-up tests make the system themselves through Build and
 * Destroy, because the start trace level and the factory are static settings that must be in place
 * before the constructor runs. The later tests take a ready system from the AudioTest fixture and
 * render the frames they measure, so what they hear depends on how many frames they asked for.
 * Both ways switch the static manual output on and have to switch it off again at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AudioTestSupport.h"
#include "audio/AudioSystem.h"
#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "engine/IAudioFocus.h"
#include "engine/IAudioVolumes.h"
#include "mixer/Mixer.h"
#include "support/TestSupport.h"

namespace {

using audiotest::AudioTest;
namespace mix = tarn::mix;

// Clears the pointer as well as returning an error, so the constructor is left with no mixer
// system. The error code is what the first expected failure line spells out as "Not enough memory
// or resources".
int FailingFactory(mix::System** system) {
    *system = nullptr;
    return mix::ERR_MEMORY;
}

// A system made with the given start trace level (and failing factory), with its messages.
struct Built {
    std::unique_ptr<AudioSystem> system;
    std::string constructed, destroyed;
};

// Makes a system under the given static settings and keeps what its constructor wrote. Manual
// output is still on when this returns, so each call has to be paired with Destroy.
Built Build(int traceLevel, bool failing) {
    Built built;
    AudioSystem::SetManualOutput(true);
    AudioSystem::SetStartTraceLevel(traceLevel);
    // A null factory selects the normal way of making the mixer system, which the cases that do
    // not fail rely on.
    AudioSystem::SetSystemFactory(failing ? FailingFactory : nullptr);
    {
        // The capture lives just for this block, so the constructor's messages stay apart from
        // those of the destructor, which Destroy captures on its own.
        TraceCapture trace;
        built.system = std::make_unique<AudioSystem>();
        built.constructed = trace.Text();
    }
    // These settings are static and outlive the system. Left as they were, they would reach the
    // next system made in this process.
    AudioSystem::SetStartTraceLevel(0);
    AudioSystem::SetSystemFactory(nullptr);
    return built;
}

// Ends the system while a capture is open, which is how the destructor's messages are caught.
// Afterwards built.system is empty.
std::string Destroy(Built& built) {
    TraceCapture trace;
    built.system.reset();
    AudioSystem::SetManualOutput(false);
    return trace.Text();
}

TEST(AudioSystemStartUp, WritesItsMessagesByTraceLevel) {
    // Written by each sound group that finds no mixer system. There are three groups, hence the
    // three copies at the end of the failure text.
    const std::string noSystem =
        "SoundGroup | ERROR | Constructor | Failed to initialize SoundGroup. SOUND ERROR: NULL AudioSystem pointer.\n";
    // The constructor carries on after the first failure, so one missing system gives a line for
    // each step that needed it. The first line alone carries the factory's error; the later mixer
    // steps report the null pointer.
    const std::string failures =
        "AudioSystem | ERROR | Constructor | Failed to create FMOD System. FMOD ERROR: Not enough memory or resources.\n"
        "AudioSystem | ERROR | Constructor | Failed to get FMOD master channel systemGroup. FMOD ERROR: NULL AudioSystem pointer.\n"
        "AudioSystem | ERROR | Constructor | Failed to create compressor DSP. FMOD ERROR: NULL AudioSystem pointer.\n"
        "AudioSystem | ERROR | Constructor | Failed to add compressor DSP to the master channel group. FMOD ERROR: NULL "
        "AudioSystem pointer.\n"
        "AudioSystem | ERROR | Constructor | Something went wrong :(\n" +
        noSystem + noSystem + noSystem;
    const std::string noRelease = "AudioSystem | ERROR | ~AudioSystem | Failed to release FMOD System. System does not exist.\n";
    const struct {
        int level;
        bool failing;
        std::string constructed, destroyed;
    } cases[] = {
        {0, false, "", ""},
        {1, false,
         "AudioSystem | Constructor | Successfully created FMOD System :D\n"
         "AudioSystem | Constructor | Successfully found FMOD master channel systemGroup :D\n"
         "AudioSystem | Constructor | Successfully created compressor DSP :D\n"
         "AudioSystem | Constructor | Successfully added compressor DSP to the master channel group :D\n"
         "AudioSystem | Constructor | Success :D\n",
         "AudioSystem | ~AudioSystem | Success :D\n"},
        // Failures reach the log at every level, with what failed.
        {0, true, failures, noRelease},
        {1, true, failures, noRelease},
    };
    for (const auto& c : cases) {
        Built built = Build(c.level, c.failing);
        EXPECT_EQ(built.constructed, c.constructed) << "level " << c.level << " failing " << c.failing;
        // The instance pointer is set even when the mixer could not be made. This has to be
        // checked before Destroy, which empties built.system.
        EXPECT_EQ(AudioSystem::Instance(), built.system.get());
        EXPECT_EQ(Destroy(built), c.destroyed) << "level " << c.level << " failing " << c.failing;
        EXPECT_EQ(AudioSystem::Instance(), nullptr);
    }
}

// Without a mixer the group objects still exist, each with a null channel group, so callers get a
// usable pointer from GetGroup and an error code from the calls.
TEST(AudioSystemStartUp, WithoutAMixerSystemEverythingStillAnswers) {
    Built built = Build(0, true);
    AudioSystem& audio = *built.system;
    EXPECT_EQ(audio.system, nullptr);
    EXPECT_EQ(audio.masterGroup, nullptr);
    for (int group = 0; group < SOUND_GROUP_COUNT; ++group) {
        ASSERT_NE(audio.GetGroup(group), nullptr);
        EXPECT_EQ(audio.GetGroup(group)->channelGroup, nullptr);
    }
    EXPECT_NE(audio.PauseAll(), 0);
    EXPECT_NE(audio.ResumeAll(), 0);
    EXPECT_NE(audio.StopAll(), 0);
    // Returns nothing, so here it is enough that it comes back. The next test reads its error from
    // lastResult.
    audio.Update(0.1f);
    {
        // A sound made without a mixer has no audio and fails when played.
        TraceCapture trace;
        std::vector<std::unique_ptr<Sound>> sounds;
        Sound::SoundCreate(sounds, "Assets/tone.wav", false);
        // A sound whose audio failed to load is still added to the list, so index 0 is valid and
        // the failure shows when it is played. The list goes at the end of this block, before the
        // system does.
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0]->fmodSound, nullptr);
        SoundPlaySettings settings;
        EXPECT_EQ(sounds[0]->SoundPlayFromSettings(&settings), mix::ERR_INVALID_HANDLE);
        EXPECT_NE(
            trace.Text().find(
                "Sound | ERROR | SoundCreate | Failed to create Sound Assets/tone.wav.FMOD ERROR : NULL AudioSystem pointer.\n"),
            std::string::npos);
    }
    Destroy(built);
}

TEST(AudioSystemStartUp, AllGroupFailuresAreTracedAtEveryLevel) {
    Built built = Build(0, true);
    AudioSystem& audio = *built.system;
    // The three calls on the master group fail on its missing handle, while Update fails on the
    // missing system and so has another text.
    const std::string invalid = "FMOD ERROR: An invalid object handle was used.\n";
    const struct {
        const char* name;
        int (*call)(AudioSystem&);
        std::string message;
    } cases[] = {
        {"PauseAll", [](AudioSystem& a) { return a.PauseAll(); },
         "AudioSystem | ERROR | PauseAll | Failed to pause master channel Group. " + invalid},
        {"ResumeAll", [](AudioSystem& a) { return a.ResumeAll(); },
         "AudioSystem | ERROR | ResumeAll | Failed to resume master channel Group. " + invalid},
        {"StopAll", [](AudioSystem& a) { return a.StopAll(); },
         "AudioSystem | ERROR | StopAll | Failed to stop master channel Group. " + invalid},
        {"Update",
         [](AudioSystem& a) {
             // Update has no return value, so its result is taken from lastResult to fit the same
             // table as the other calls.
             a.Update(0.1f);
             return a.lastResult;
         },
         "AudioSystem | ERROR | Update | Failed to update FMOD System. FMOD ERROR: NULL AudioSystem pointer.\n"},
    };
    // The text must be the same at 0 and 1: a higher level adds nothing to a failure and level 0
    // does not hide it.
    for (int level : {0, 1}) {
        audio.TRACE_LEVEL = level;
        for (const auto& c : cases) {
            TraceCapture trace;
            EXPECT_NE(c.call(audio), 0) << c.name;
            EXPECT_EQ(trace.Text(), c.message) << c.name << " at level " << level;
        }
    }
    Destroy(built);
}

using AudioSystemTest = AudioTest;

TEST_F(AudioSystemTest, BuildsTheMixingTree) {
    EXPECT_EQ(audio->GetName(), "Audio System");
    ASSERT_NE(audio->masterGroup, nullptr);
    ASSERT_NE(audio->compressor, nullptr);
    ASSERT_NE(audio->limiter, nullptr);
    // The limiter is the last step before the output, the compressor just before it.
    mix::Dsp* head = nullptr;
    mix::Dsp* second = nullptr;
    audio->masterGroup->getDSP(0, &head);
    audio->masterGroup->getDSP(1, &second);
    EXPECT_EQ(head, audio->limiter);
    EXPECT_EQ(second, audio->compressor);
    float ceiling = 0.0f;
    audio->limiter->getParameterFloat(mix::limiter::CEILING, &ceiling);
    EXPECT_FLOAT_EQ(ceiling, AudioSystem::LimiterCeilingDb);
    float threshold = 0.0f;
    // This threshold is written out here, unlike the ceiling, so it has to change together with
    // the compressor's setting. The fixture's default tones, with an amplitude of 0.02, peak at
    // about -34 dB and stay well below it.
    audio->compressor->getParameterFloat(mix::compressor::THRESHOLD, &threshold);
    EXPECT_FLOAT_EQ(threshold, -10.0f);
    for (int group = 0; group < SOUND_GROUP_COUNT; ++group) {
        ASSERT_NE(audio->GetGroup(group), nullptr);
        ASSERT_NE(audio->GetGroup(group)->channelGroup, nullptr);
        EXPECT_EQ(audio->GetGroup(group)->panDsp, nullptr);
        mix::ChannelGroup* parent = nullptr;
        audio->GetGroup(group)->channelGroup->getParentGroup(&parent);
        EXPECT_EQ(parent, audio->masterGroup);
    }
    // Valid groups are 0 to 2. The indexes just past either end give null.
    EXPECT_EQ(audio->GetGroup(3), nullptr);
    EXPECT_EQ(audio->GetGroup(-1), nullptr);
}

TEST_F(AudioSystemTest, TheWindowAndTheSettingsFindItsInterfaces) {
    ISystem* asSystem = audio.get();
    // Starts from an ISystem pointer, as a caller that knows no audio type would. The cast across
    // succeeds because the audio system also derives from the interface asked for.
    ASSERT_NE(dynamic_cast<IAudioFocus*>(asSystem), nullptr);
    auto* volumes = dynamic_cast<IAudioVolumes*>(asSystem);
    ASSERT_NE(volumes, nullptr);
    volumes->SetGroupVolume(SOUND_GROUP_MUSIC, 0.25f);
    // A negative volume is stored as 0, and the UI group, which nobody set, keeps its 1.
    volumes->SetGroupVolume(SOUND_GROUP_SFX, -1.0f);
    EXPECT_FLOAT_EQ(volumes->GroupVolume(SOUND_GROUP_MUSIC), 0.25f);
    EXPECT_FLOAT_EQ(audio->GetGroup(SOUND_GROUP_MUSIC)->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(volumes->GroupVolume(SOUND_GROUP_SFX), 0.0f);
    EXPECT_FLOAT_EQ(volumes->GroupVolume(SOUND_GROUP_UI), 1.0f);
}

TEST_F(AudioSystemTest, PauseResumeAndStopActOnEverything) {
    std::vector<std::unique_ptr<Sound>> sounds;
    // Two seconds are 96000 frames and the whole test renders 22272, so silence further down
    // cannot come from the tone running out.
    Sound::SoundCreate(sounds, Tone("Assets/tone.wav", 2.0), false);
    SoundPlaySettings settings;
    settings.group = SOUND_GROUP_MUSIC;
    ASSERT_EQ(sounds[0]->SoundPlayFromSettings(&settings), 0);
    // Half the tone's amplitude of 0.02, which leaves room for what the mix does to the level.
    EXPECT_GT(PeakOf(4800), 0.01);
    ASSERT_EQ(audio->PauseAll(), 0);
    Render(1024);  // the pause ramps down
    EXPECT_LT(PeakOf(4800), 1e-6);
    ASSERT_EQ(audio->ResumeAll(), 0);
    Render(1024);
    EXPECT_GT(PeakOf(4800), 0.01);
    ASSERT_EQ(audio->StopAll(), 0);
    Render(1024);
    EXPECT_LT(PeakOf(4800), 1e-6);
    EXPECT_FALSE(audio->GetGroup(SOUND_GROUP_MUSIC)->IsPlaying());
}

TEST_F(AudioSystemTest, UpdateFadesTheTopGroupsAndTracesByLevel) {
    audio->GetGroup(SOUND_GROUP_UI)->SetVolume(0.5f);
    audio->GetGroup(SOUND_GROUP_UI)->StartFade(0.0f, -1.0f, SOUND_FADE_DOWN);
    // The rows share one fade and run in order. By the third, updates of 0.5 s have added up to
    // 1.5 s, so the UI group, index 1, is printed at 0. Level 2 writes the master group and level
    // 3 adds the three groups below it.
    const struct {
        int level;
        std::string text;
    } cases[] = {
        {1, ""},
        {2, "AudioSystem | ChannelGroup M | Paused: 0 | Volume: 1\n"},
        {3,
         "AudioSystem | ChannelGroup M | Paused: 0 | Volume: 1\n"
         "AudioSystem | ChannelGroup 0 | Paused: 0 | Volume: 1\n"
         "AudioSystem | ChannelGroup 1 | Paused: 0 | Volume: 0\n"
         "AudioSystem | ChannelGroup 2 | Paused: 0 | Volume: 1\n"},
    };
    for (const auto& c : cases) {
        audio->TRACE_LEVEL = c.level;
        TraceCapture trace;
        audio->Update(0.5f);
        EXPECT_EQ(trace.Text(), c.text) << "level " << c.level;
    }
    // The fade stops exactly at its target, although the updates went on after it could have been
    // reached.
    EXPECT_FLOAT_EQ(audio->GetGroup(SOUND_GROUP_UI)->GetVolume(), 0.0f);
}

}  // namespace
