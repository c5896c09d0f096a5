/*
 * Checks SoundGroup against an audio system that mixes on the test's thread: volume limits, timed
 * fades, nesting, panning, and the results and messages when no channel group exists. The plain
 * audio fixture is used through an alias, so audio->system is ready before each test body, and
 * CreateFMODGroup or Init then ties a group to the mixer. Outcomes are read back from the group or
 * from the mixer's own objects. A TraceCapture is opened just before the call whose message is
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/SoundGroup.h"
#include "mixer/Mixer.h"
#include "support/TestSupport.h"

namespace {

using audiotest::AudioTest;
namespace mix = tarn::mix;

using SoundGroupTest = AudioTest;

TEST_F(SoundGroupTest, SetVolumeNeverGoesBelowZeroAndHasNoTop) {
    const struct { float set, read; } cases[] = {{-0.5f, 0.0f}, {2.0f, 2.0f}, {0.3f, 0.3f}, {0.0f, 0.0f}};
    SoundGroup group;
    ASSERT_EQ(group.CreateFMODGroup(audio->system), 0);
    for (const auto& c : cases) {
        EXPECT_EQ(group.SetVolume(c.set), 0);
        EXPECT_FLOAT_EQ(group.GetVolume(), c.read) << "set " << c.set;
    }
}

TEST_F(SoundGroupTest, FadeStopsExactlyAtItsTarget) {
    const struct {
        float start, rate;
        int direction;
        float target;
        std::vector<float> volumes;  // after each one-second step
    } cases[] = {
        {0.2f, 0.5f, SOUND_FADE_UP, 1.0f, {0.7f, 1.0f, 1.0f}},
        {1.0f, -0.4f, SOUND_FADE_DOWN, 0.1f, {0.6f, 0.2f, 0.1f, 0.1f}},
        {0.5f, 0.5f, SOUND_FADE_NONE, 1.0f, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SoundGroup group;
        ASSERT_EQ(group.CreateFMODGroup(audio->system), 0);
        group.SetVolume(c.start);
        ASSERT_EQ(group.StartFade(c.target, c.rate, c.direction), 0);
        for (size_t i = 0; i < c.volumes.size(); ++i) {
            group.Update(1.0f);
            EXPECT_NEAR(group.GetVolume(), c.volumes[i], 1e-6) << "from " << c.start << " step " << i;
        }
        EXPECT_EQ(group.fadeDirection, SOUND_FADE_NONE);
    }
}

TEST_F(SoundGroupTest, AFadeInAnUnknownDirectionIsRefused) {
    SoundGroup group;
    EXPECT_EQ(group.StartFade(1.0f, 1.0f, 2), SOUND_ERROR_INVALID_FADE);
    EXPECT_EQ(group.fadeDirection, SOUND_FADE_NONE);
}

TEST_F(SoundGroupTest, AddSubGroupNeedsBothChannelGroups) {
    const struct {
        bool parentHasGroup, childHasGroup;
        int result;
        const char* message;
    } cases[] = {
        {false, true, -2,
         "SoundGroup | ERROR | AddSubGroup | Failed to add subGroup. Parent SoundGroup does not have an FMOD Channel Group.\n"},
        {true, false, -2,
         "SoundGroup | ERROR | AddSubGroup | Failed to add subGroup. SubGroup does not have an FMOD Channel Group.\n"},
        {true, true, 0, ""},
    };
    for (const auto& c : cases) {
        SoundGroup parent, child;
        if (c.parentHasGroup) parent.CreateFMODGroup(audio->system);
        if (c.childHasGroup) child.CreateFMODGroup(audio->system);
        // Opened after the groups are created, so the text compared below comes from AddSubGroup
        // alone.
        TraceCapture trace;
        EXPECT_EQ(parent.AddSubGroup(child), c.result);
        EXPECT_EQ(trace.Text(), c.message);
        if (c.result == 0) {
            mix::ChannelGroup* above = nullptr;
            // Asks the mixer for the parent, because a result of 0 alone would not prove that the
            // groups were joined.
            child.channelGroup->getParentGroup(&above);
            EXPECT_EQ(above, parent.channelGroup);
        }
    }
}

// All rows share one group, so a failed call must leave it without a channel group for the next
// row. The lambdas capture nothing, which lets them convert to the plain function pointers in the
// table.
TEST_F(SoundGroupTest, EveryOperationOnAGroupWithoutAMixerGroupFailsWithItsMessage) {
    SoundGroup group;  // never created
    const std::string invalid = "FMOD ERROR: An invalid object handle was used.\n";
    const struct {
        const char* name;
        int (*call)(SoundGroup&);
        std::string message;
    } cases[] = {
        {"SetVolume", [](SoundGroup& g) { return g.SetVolume(0.5f); },
         "SoundGroup | ERROR | Volume | Failed to set systemGroup volume. " + invalid},
        {"GetVolume",
         [](SoundGroup& g) {
             // GetVolume returns the volume, so its failure has to be read from lastResult.
             g.GetVolume();
             return g.lastResult;
         },
         "SoundGroup | ERROR | Volume | Failed to get systemGroup volume. " + invalid},
        {"Pause", [](SoundGroup& g) { return g.Pause(); },
         "SoundGroup | ERROR | Pause | Failed to pause Group. " + invalid},
        {"Resume", [](SoundGroup& g) { return g.Resume(); },
         "SoundGroup | ERROR | Resume | Failed to resume Group. " + invalid},
        {"Stop", [](SoundGroup& g) { return g.Stop(); },
         "SoundGroup | ERROR | Stop | Failed to stop Group. " + invalid},
        {"SetPan", [](SoundGroup& g) { return g.SetPan(0.25f); },
         "SoundGroup | ERROR | Pan | Failed to set ChannelGroup pan. " + invalid},
        {"CreateFMODGroup", [](SoundGroup& g) { return g.CreateFMODGroup(nullptr); },
         "SoundGroup | ERROR | CreateFMODGroup | Failed to create FMOD Channel Group. FMOD ERROR: NULL AudioSystem pointer.\n"},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        EXPECT_NE(c.call(group), 0) << c.name;
        EXPECT_EQ(trace.Text(), c.message) << c.name;
    }
}

TEST_F(SoundGroupTest, InitPutsAStereoPanUnitAtTheHeadAndPanTalksOnlyOnChange) {
    SoundGroup group;
    group.Init();
    ASSERT_NE(group.channelGroup, nullptr);
    ASSERT_NE(group.panDsp, nullptr);
    mix::Dsp* head = nullptr;
    group.channelGroup->getDSP(0, &head);
    EXPECT_EQ(head, group.panDsp);
    int mode = -1;
    group.panDsp->getParameterInt(mix::pan::MODE, &mode);
    EXPECT_EQ(mode, mix::pan::MODE_STEREO);

    // Pan runs from -1 to 1 and the unit's position from -100 to 100, so 0.5 becomes 50. The last
    // row must leave the pan at 0, since the check after the loop sets that same value again.
    const struct { float pan, position; } cases[] = {{0.5f, 50.0f}, {-1.0f, -100.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(group.SetPan(c.pan), 0);
        float position = 99.0f;
        group.panDsp->getParameterFloat(mix::pan::STEREO_POSITION, &position);
        EXPECT_FLOAT_EQ(position, c.position);
    }
    // Unchanged pan: the unit is not touched, so a value set behind its back stays.
    group.panDsp->setParameterFloat(mix::pan::STEREO_POSITION, 30.0f);
    // Equal to the pan already stored, so nothing may be written; a write would put the position
    // back to 0 instead of leaving 30.
    group.SetPan(0.0f);
    float position = 0.0f;
    group.panDsp->getParameterFloat(mix::pan::STEREO_POSITION, &position);
    EXPECT_FLOAT_EQ(position, 30.0f);
}

}  // namespace
