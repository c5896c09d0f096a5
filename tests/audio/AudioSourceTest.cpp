/*
 * Checks an audio source from its JSON form to what the mixer is left with. Each test writes the
 * tones and documents it needs, builds a source on an object of its own, and then reads the
 * source's fields, its mixer group or the rendered peak. Reading, initialising and updating are
 * separate steps: some tests stop after the read to see the bare settings, others go on to
 * playback, panning, distance gain and pitch. Positional tests add a second object to the shared
 * scene list, where the source finds its listener by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/AudioSource.h"
#include "mixer/Mixer.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "support/TestSupport.h"

namespace {

using audiotest::AudioTest;
namespace mix = tarn::mix;

// Objects and components are owned apart: records holds the game objects and components holds the
// transforms and sources, while scene and each object's own component list hold plain pointers to
// them.
struct AudioSourceTest : AudioTest {
    std::vector<GameObject*> scene;
    std::vector<std::unique_ptr<GameObject>> records;
    std::vector<std::unique_ptr<Component>> components;

    // The sources are destroyed before the base fixture is torn down, because they hold mixer
    // groups and sounds that belong to the audio set up there.
    void TearDown() override {
        components.clear();
        AudioTest::TearDown();
    }

    // Every object points at the same scene list and is added to it, which is what lets a source
    // find another object, such as its listener, by name.
    GameObject* Object(const std::string& name, float x, float y) {
        records.push_back(std::make_unique<GameObject>());
        GameObject* object = records.back().get();
        object->name = name;
        object->sceneObjects = &scene;
        scene.push_back(object);
        auto* transform = new Transform();
        transform->translation = {x, y, 0.0f};
        transform->owner = object;
        object->components.push_back(transform);
        components.emplace_back(transform);
        return object;
    }

    // A source read from an object document, owned by a new object at (x, y), initialised.
    AudioSource* Source(const std::string& json, float x = 0.0f, float y = 0.0f, bool init = true) {
        // The source is read first, then given an owner with a transform, and only then
        // initialised, so Init sees a complete object. With init false the source stays as Read
        // left it, which the tests of defaults and file forms rely on.
        auto* source = new AudioSource();
        components.emplace_back(source);
        JsonDocument document = ParseJson(json.c_str());
        source->Read(document);
        // The number is the count of components held at this moment, the new source included, so
        // the first source in a test belongs to Object_Source1.
        GameObject* owner = Object("Object_Source" + std::to_string(components.size()), x, y);
        source->owner = owner;
        owner->components.push_back(source);
        if (init) source->Init();
        return source;
    }

    // Asks the mixer itself for the parent, so a test can tell the real routing from the
    // parentGroup the source merely remembers.
    mix::ChannelGroup* ParentOf(AudioSource& source) {
        mix::ChannelGroup* parent = nullptr;
        source.ownGroup.channelGroup->getParentGroup(&parent);
        return parent;
    }
};

// The match is on part of the name and respects case: "SFX_music" contains "music" and goes to the
// music group, while "Music" and "UIfx" contain neither "music" nor "ui" and fall back to effects,
// as the empty name does.
TEST_F(AudioSourceTest, GroupPicksTheTopGroupByWhatItContains) {
    const struct {
        const char* group;
        int top;
    } cases[] = {
        {"SFX_music", SOUND_GROUP_MUSIC}, {"UIfx", SOUND_GROUP_SFX},    {"Music", SOUND_GROUP_SFX},
        {"ui", SOUND_GROUP_UI},           {"music", SOUND_GROUP_MUSIC}, {"", SOUND_GROUP_SFX},
    };
    for (const auto& c : cases) {
        AudioSource* source = Source(std::string(R"({"AudioSource": {"Group": ")") + c.group + R"("}})");
        EXPECT_EQ(source->parentGroup, audio->GetGroup(c.top)) << c.group;
        EXPECT_EQ(ParentOf(*source), audio->GetGroup(c.top)->channelGroup) << c.group;
    }
}

TEST_F(AudioSourceTest, DataComesFromTheMemberAFileOrTheObjectItself) {
    Tone("Assets/a.wav");
    Tone("Assets/b.wav");
    // Kept without its outer braces so that the same keys can stand inside an AudioSource member,
    // fill a file directly or lie at the top of the object document.
    const std::string keys =
        R"("Volume": 0.5, "Loop Count": 2, "Frequency": 1.5, "Pan": -0.25, "Listener": "Object_Ear",
                                "Positional": true, "Pan Scale": 2, "Distance Scale": 3, "Doppler Scale": 4,
                                "Play on Load": true, "Sound": "Assets/a.wav", "Sounds": ["Assets/b.wav", 7, "Assets/a.wav"])";
    WriteWholeFile("Assets/direct.json", "{" + keys + "}");
    WriteWholeFile("Assets/wrapped.json", R"({"AudioSource": {)" + keys + "}}");
    // Reaches the data through two files, since this one names wrapped.json, which holds the
    // actual member.
    WriteWholeFile("Assets/twice.json", R"({"AudioSource": "Assets/wrapped.json"})");
    const std::string cases[] = {
        R"({"AudioSource": {)" + keys + "}}",
        R"({"AudioSource": "Assets/direct.json"})",
        R"({"AudioSource": "Assets/wrapped.json"})",
        R"({"AudioSource": "Assets/twice.json"})",
        "{" + keys + "}",
    };
    for (const std::string& json : cases) {
        AudioSource* source = Source(json, 0, 0, false);
        EXPECT_FLOAT_EQ(source->volume, 0.5f) << json;
        EXPECT_EQ(source->settings.loopCount, 2) << json;
        EXPECT_FLOAT_EQ(source->settings.frequency, 1.5f) << json;
        EXPECT_FLOAT_EQ(source->settings.pan, -0.25f) << json;
        EXPECT_EQ(source->listenerName, "Object_Ear") << json;
        EXPECT_TRUE(source->positional) << json;
        EXPECT_FLOAT_EQ(source->panScale, 2.0f) << json;
        EXPECT_FLOAT_EQ(source->distanceScale, 3.0f) << json;
        EXPECT_FLOAT_EQ(source->dopplerScale, 4.0f) << json;
        EXPECT_TRUE(source->playOnLoad) << json;
        // Sounds are kept in the order they are read: a.wav from "Sound", then b.wav and a.wav
        // from "Sounds". The number 7 is skipped without leaving a gap, and the repeated path
        // stays as an entry of its own.
        ASSERT_EQ(source->sounds.size(), 3u) << json;
        EXPECT_EQ(source->sounds[0]->path, "Assets/a.wav");
        EXPECT_EQ(source->sounds[1]->path, "Assets/b.wav");
        EXPECT_EQ(source->sounds[2]->path, "Assets/a.wav");
        // Playback settings must point at the group inside this same source, or its sounds would
        // bypass the source's own volume, pan and fader.
        EXPECT_EQ(source->settings.groupOverride, &source->ownGroup);
    }
}

TEST_F(AudioSourceTest, StreamAppliesToTheSoundsOfItsReadWhereverItStands) {
    Tone("Assets/a.wav");
    // "Stream" stands between the two sound keys on purpose: the first sound comes before it in
    // the document and must be streamed all the same.
    AudioSource* source = Source(R"({"AudioSource": {"Sound": "Assets/a.wav", "Stream": true, "Sounds": ["Assets/a.wav"]}})");
    ASSERT_EQ(source->sounds.size(), 2u);
    for (const auto& sound : source->sounds) {
        EXPECT_TRUE(sound->stream);
        unsigned mode = 0;
        ASSERT_NE(sound->fmodSound, nullptr);
        sound->fmodSound->getMode(&mode);
        EXPECT_TRUE(mode & mix::MODE_CREATESTREAM);
    }
}

// The extension is tested before the file is opened, and with regard to case: source.txt and
// source.JSON were never written, yet the complaint is about their type. The broken file gives two
// lines, the parser's and then the source's own. In each case volume stays 0 and the Doppler scale
// 1.6.
TEST_F(AudioSourceTest, ABadFileFormKeepsTheDefaults) {
    WriteWholeFile("Assets/broken.json", "{");
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"Assets/source.txt",
         "AudioSource | ERROR | Read | Failed to read AudioSource Assets/source.txt. Expected filetype .json.\n"},
        {"source.JSON",
         "AudioSource | ERROR | Read | Failed to read AudioSource source.JSON. Expected filetype .json.\n"},
        {"Assets/absent.json", "AudioSource | ERROR | Read | Failed to read AudioSource Assets/absent.json. Failed to open file.\n"},
        {"Assets/broken.json",
         "JsonDocuments | ERROR | ReadJsonFile | \"Assets/broken.json\" cannot be read at byte 1: Missing a name for object "
         "member.\n"
         "AudioSource | ERROR | Read | Failed to read AudioSource Assets/broken.json. Failed to parse file.\n"},
    };
    for (const auto& c : cases) {
        // Opened before the source is built, because the messages come out during Read; a fresh
        // capture for each case keeps the texts apart.
        TraceCapture trace;
        AudioSource* source = Source(std::string(R"({"AudioSource": ")") + c.path + R"("})", 0, 0, false);
        EXPECT_EQ(trace.Text(), c.message);
        EXPECT_FLOAT_EQ(source->volume, 0.0f);
        EXPECT_FLOAT_EQ(source->dopplerScale, 1.6f);
        EXPECT_TRUE(source->sounds.empty());
    }
}

// A chain of files is followed only to a limited depth, so a document that leads back to itself
// ends with a message and no sounds instead of recursing for ever.
TEST_F(AudioSourceTest, AFileThatNamesItselfStops) {
    WriteWholeFile("Assets/loop.json", R"({"AudioSource": "Assets/loop.json"})");
    TraceCapture trace;
    AudioSource* source = Source(R"({"AudioSource": "Assets/loop.json"})", 0, 0, false);
    EXPECT_NE(trace.Text().find("Failed to read AudioSource Assets/loop.json. Too many nested files.\n"), std::string::npos);
    EXPECT_TRUE(source->sounds.empty());
}

// Two volumes are at work: settings.volume is 1 in every row, while the source's own volume
// defaults to 0 and silences the first row. The third row has the volume but never asks to play.
TEST_F(AudioSourceTest, PlayOnLoadIsSilentWithoutAVolume) {
    Tone("Assets/tone.wav", 0.3);
    const struct {
        const char* json;
        bool audible;
    } cases[] = {
        {R"({"AudioSource": {"Sound": "Assets/tone.wav", "Play on Load": true}})", false},
        {R"({"AudioSource": {"Sound": "Assets/tone.wav", "Play on Load": true, "Volume": 1}})", true},
        {R"({"AudioSource": {"Sound": "Assets/tone.wav", "Volume": 1}})", false},
    };
    for (const auto& c : cases) {
        AudioSource* source = Source(c.json);
        EXPECT_FLOAT_EQ(source->settings.volume, 1.0f);
        // Playing on load waits for the first update, which also clears the flag so that the sound
        // is not started again on the next one.
        source->Update(0.016f);
        EXPECT_FALSE(source->playOnLoad);
        EXPECT_EQ(PeakOf(4800) > 0.01, c.audible) << c.json;
        Render(19200);
        components.pop_back();  // the source goes before the next case
    }
}

// The linear level 0.8 comes to about 8 dB: the gains expected in this file fit 20 x log10(level)
// + 10, and 20 x log10(0.8) is about -1.9. The source's volume is applied separately, on its
// group.
TEST_F(AudioSourceTest, InitPutsAFaderAtEightDecibelsOnItsGroup) {
    AudioSource* source = Source(R"({"AudioSource": {"Volume": 0.7}})");
    ASSERT_NE(source->fader, nullptr);
    EXPECT_NEAR(source->FaderGain(), GainFromLinear(0.8f), 1e-4);
    EXPECT_FLOAT_EQ(source->ownGroup.GetVolume(), 0.7f);
    EXPECT_NE(source->ownGroup.panDsp, nullptr);
    EXPECT_EQ(source->pitchShifter, nullptr);  // not positional
    EXPECT_FLOAT_EQ(source->basePitch, 1.0f);
}

// IndexOf gives 0 both for the first sound and for no match, so "land" can only be told from
// "skate" by playing it, which returns -3. A played value of 0 means success, not an index: "jump"
// is sound 1 and still gives 0. Where several paths match, as with ".wav" or the empty name, the
// first one wins.
TEST_F(AudioSourceTest, SoundsAreFoundByAPartOfTheirPath) {
    Tone("Assets/skate.wav", 0.05);
    Tone("Assets/jump.wav", 0.05);
    AudioSource* source = Source(R"({"AudioSource": {"Volume": 1, "Sounds": ["Assets/skate.wav", "Assets/jump.wav"]}})");
    const struct {
        const char* name;
        int index, played;
    } cases[] = {{"jump", 1, 0}, {"skate", 0, 0}, {".wav", 0, 0}, {"land", 0, -3}, {"", 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(source->IndexOf(c.name), c.index) << c.name;
        EXPECT_EQ(source->PlayByName(c.name), c.played) << c.name;
        EXPECT_EQ(source->PlayByNameVaried(c.name, 0.1f), c.played) << c.name;
    }
    EXPECT_EQ(source->SoundAt(2), nullptr);
    EXPECT_EQ(source->SoundAt(-1), nullptr);
    EXPECT_EQ(source->SoundAt(1), source->sounds[1].get());
}

// Pan follows the horizontal offset, -640 / 1280 = -0.5, and is held within -1 and 1. Gain follows
// the distance in either direction, so 1280 to the side and 1280 along y both give level 0.5. Past
// 1280 the cubed term turns negative and takes the level from 0.5 down to 0 at 2560, where the
// gain rests at -80.
TEST_F(AudioSourceTest, APositionalSourceFollowsItsListener) {
    const struct {
        float x, y, panScale, distanceScale;
        float pan, gain;
    } cases[] = {
        {0, 0, 1, 1, 0.0f, 10.0f},
        {1280, 0, 1, 1, 1.0f, GainFromLinear(0.5f)},
        {-640, 0, 1, 1, -0.5f, GainFromLinear(0.5625f)},  // (1/2)^3 / 2 + 0.5
        {0, 1280, 1, 1, 0.0f, GainFromLinear(0.5f)},
        {2560, 0, 1, 1, 1.0f, -80.0f},
        {2559, 0, 1, 1, 1.0f, -48.6292f},  // just inside: (1280 - 2559)^3 / (2 x 1280^3) + 0.5 = 0.00117
        {5000, 0, 2, 1, 1.0f, -80.0f},     // at or beyond 2 x 1280 x pan scale / distance scale
        {1300, 0, 1, 2, 1.0f, -80.0f},
        {-2600, 0, 1, 1, -1.0f, -80.0f},
    };
    for (const auto& c : cases) {
        Object("Object_Ear", 0.0f, 0.0f);
        AudioSource* source =
            Source(R"({"AudioSource": {"Positional": true, "Listener": "Object_Ear", "Pan Scale": )" +
                       std::to_string(c.panScale) + R"(, "Distance Scale": )" + std::to_string(c.distanceScale) + "}}",
                   c.x, c.y);
        ASSERT_NE(source->Listener(), nullptr);
        ASSERT_NE(source->pitchShifter, nullptr);
        EXPECT_EQ(source->PositionalUpdate(), 0);
        EXPECT_NEAR(source->ownGroup.currentPan, c.pan, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(source->FaderGain(), c.gain, 1e-3) << c.x << "," << c.y;
        // Empties the lookup list so that the next case finds its own Object_Ear; the objects
        // themselves live on in records.
        scene.clear();
    }
}

// Only a change in distance bends the pitch. Moving from 1000 to 744 brings the source 256 nearer,
// giving 1.2 + 0.1 x 1.6 = 1.36; moving back gives 1.2 - 0.16 = 1.04.
TEST_F(AudioSourceTest, AnApproachingSourceRisesInPitch) {
    Object("Object_Ear", 0.0f, 0.0f);
    AudioSource* source =
        Source(R"({"AudioSource": {"Positional": true, "Listener": "Object_Ear", "Frequency": 1.2}})", 1000, 0);
    auto* transform = source->owner->Get<Transform>();
    float pitch = 0.0f;
    const struct {
        float x;
        float pitch;  // base - (s - previous) / 2560 x 1.6
    } steps[] = {{1000, 1.0f}, {744, 1.2f + 256.0f / 2560.0f * 1.6f}, {1000, 1.2f - 256.0f / 2560.0f * 1.6f}};
    // Sets a pitch other than the base of 1.2, so the first step, which does not move the source,
    // shows that the update leaves the parameter alone.
    source->pitchShifter->setParameterFloat(mix::pitchshift::PITCH, 1.0f);
    for (const auto& step : steps) {
        transform->translation.x = step.x;
        source->PositionalUpdate();
        source->pitchShifter->getParameterFloat(mix::pitchshift::PITCH, &pitch);
        EXPECT_NEAR(pitch, step.pitch, 1e-4) << step.x;
    }
}

// A listener name that matches no object is not fatal: the update reports that nothing was done
// and the fader keeps the gain it had.
TEST_F(AudioSourceTest, WithoutAListenerThePositionalUpdateDoesNothing) {
    AudioSource* source = Source(R"({"AudioSource": {"Positional": true, "Listener": "Object_Nobody"}})", 100, 0);
    EXPECT_EQ(source->Listener(), nullptr);
    const float before = source->FaderGain();
    EXPECT_EQ(source->PositionalUpdate(), SOUND_ERROR_NOTHING_DONE);
    EXPECT_FLOAT_EQ(source->FaderGain(), before);
}

TEST_F(AudioSourceTest, ACloneHasItsOwnGroupBelowTheSameParentAndItsOwnSounds) {
    Tone("Assets/a.wav");
    AudioSource* source = Source(
        R"({"AudioSource": {"Group": "music", "Volume": 0.4, "Sounds": ["Assets/a.wav", "Assets/gone.wav"], "Play on Load": true}})");
    // The clone is held here and not in components, so it is destroyed at the end of the test
    // body, before TearDown.
    std::unique_ptr<AudioSource> clone(static_cast<AudioSource*>(source->Clone()));
    EXPECT_NE(clone->ownGroup.channelGroup, source->ownGroup.channelGroup);
    // A plain copy of the settings would still point at the original's group, and the clone's
    // sounds would then follow the original's volume and pan.
    EXPECT_EQ(clone->settings.groupOverride, &clone->ownGroup);
    EXPECT_EQ(clone->parentGroup, audio->GetGroup(SOUND_GROUP_MUSIC));
    EXPECT_EQ(ParentOf(*clone), audio->GetGroup(SOUND_GROUP_MUSIC)->channelGroup);
    EXPECT_FLOAT_EQ(clone->volume, 0.4f);
    EXPECT_TRUE(clone->playOnLoad);
    // The original has been through Init but the clone has not: it has its group and sounds, yet
    // gets no fader until it is initialised itself.
    EXPECT_FALSE(clone->initialised);
    EXPECT_EQ(clone->fader, nullptr);
    ASSERT_EQ(clone->sounds.size(), 2u);
    EXPECT_NE(clone->sounds[0]->fmodSound, nullptr);
    EXPECT_NE(clone->sounds[0]->fmodSound, source->sounds[0]->fmodSound);
    // A file that cannot be loaded keeps its place in the list, with its path and a null sound, so
    // indexes mean the same in the clone as in the original.
    EXPECT_EQ(clone->sounds[1]->fmodSound, nullptr);
    EXPECT_EQ(clone->sounds[1]->path, "Assets/gone.wav");
}

}  // namespace
