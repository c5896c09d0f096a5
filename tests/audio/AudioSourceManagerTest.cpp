/*
 * Checks how the manager creates, clones and drops audio sources, and above all when a removed
 * source really goes. Remove only marks a source as pending; a later Update drops it, at once or
 * after its sound has ended, and only then are the engine's systems told to forget it as a
 * listener. The tests drive this by alternating Update, which moves the sources on, with
 * rendering, which moves the sound on. The last test runs the same path through a whole scene,
 * where the object's record is freed before its source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/AudioSourceManager.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "scenes/JsonDocuments.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "engine/Engine.h"
#include "objects/ComponentRegistry.h"
#include "support/TestSupport.h"

namespace {

using audiotest::AudioTest;

// Records which listeners the engine was told to forget.
class ForgetProbe : public ISystem {
public:
    std::vector<IListener*> forgotten;
    std::string_view GetName() const override { return "Forget Probe"; }
    void ForgetListener(IListener* listener) override { forgotten.push_back(listener); }
};

// The manager owns the sources. The probe is a raw pointer in the engine's list of systems, so
// this fixture has to both add it and take it out again.
struct AudioSourceManagerTest : AudioTest {
    std::unique_ptr<AudioSourceManager> manager = std::make_unique<AudioSourceManager>();
    ForgetProbe* probe = nullptr;

    void SetUp() override {
        AudioTest::SetUp();
        probe = new ForgetProbe();
        GetEngine().systems.push_back(probe);
    }
    void TearDown() override {
        // The manager and its sources go first, while the probe is still listed and before the
        // base fixture tears down. The probe leaves the engine's list before it is deleted, or the
        // list would keep a dangling pointer.
        manager.reset();
        auto& systems = GetEngine().systems;
        systems.erase(std::find(systems.begin(), systems.end(), probe));
        delete probe;
        AudioTest::TearDown();
    }
    // The returned pointer is borrowed: it is valid only until an Update drops the source.
    AudioSource* Create(const std::string& json, int id) {
        JsonDocument document = ParseJson(json.c_str());
        return static_cast<AudioSource*>(manager->Create(document, id));
    }
};

TEST_F(AudioSourceManagerTest, TheTypeTableMakesThisManager) {
    ComponentRegistry registry;
    // dynamic_cast gives null for a missing entry as well as for a manager of another type, so one
    // check covers both.
    EXPECT_NE(dynamic_cast<AudioSourceManager*>(registry.Find("AudioSource")), nullptr);
}

TEST_F(AudioSourceManagerTest, CreateReadsAFileFormMember) {
    Tone("Assets/tone.wav");
    WriteWholeFile("Assets/source.json", R"({"Volume": 0.25, "Sound": "Assets/tone.wav"})");
    AudioSource* source = Create(R"({"Name": "Object_Radio", "AudioSource": "Assets/source.json"})", 4);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(manager->Find(4), source);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    ASSERT_EQ(source->sounds.size(), 1u);
    // The clone is registered under the new id and gets the values already read from the file.
    AudioSource* clone = static_cast<AudioSource*>(manager->Clone(*source, 5));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(manager->Find(5), clone);
    EXPECT_FLOAT_EQ(clone->volume, 0.25f);
    EXPECT_EQ(clone->sounds.size(), 1u);
}

TEST_F(AudioSourceManagerTest, ARemovedSourceGoesWhenItsSoundEndsOrAtOnceWhenItLoops) {
    Tone("Assets/tone.wav", 0.2);
    const struct {
        int loopCount;
        bool keptWhilePlaying;
    } cases[] = {{0, true}, {-1, false}, {2, false}};
    // A loop count of 2 would end by itself, yet it is cut like the endless -1: only a sound that
    // plays once is allowed to finish.
    for (const auto& c : cases) {
        AudioSource* source =
            Create(R"({"AudioSource": {"Sound": "Assets/tone.wav", "Volume": 1, "Play on Load": true, "Loop Count": )" +
                       std::to_string(c.loopCount) + "}}",
                   1);
        manager->Update(0.016f);  // Init, then the sound starts
        EXPECT_GT(PeakOf(2400), 0.01);
        manager->Remove(1);
        EXPECT_TRUE(source->pendingRemoval);
        // Remove must not report the listener yet, as the source may still play on.
        EXPECT_TRUE(probe->forgotten.empty());
        manager->Update(0.016f);
        EXPECT_EQ(manager->Count(), c.keptWhilePlaying ? 1u : 0u) << "loops " << c.loopCount;
        // Kept: it plays on to its end. Gone: its sound is cut.
        EXPECT_EQ(PeakOf(2400) > 0.01, c.keptWhilePlaying) << "loops " << c.loopCount;
        // With the two peaks before it this makes 14400 frames, enough for the 0.2 second tone to
        // end in the case that was kept.
        Render(9600);
        manager->Update(0.016f);
        EXPECT_EQ(manager->Count(), 0u);
        // Exactly one report in each case: the looping sources were dropped an Update earlier, and
        // the second Update must not repeat it.
        ASSERT_EQ(probe->forgotten.size(), 1u);
        // The source has left the manager by now, so only its address is compared, as the listener
        // base that the probe recorded.
        EXPECT_EQ(probe->forgotten[0], static_cast<IListener*>(source));
        probe->forgotten.clear();
        Render(4800);
    }
}

TEST_F(AudioSourceManagerTest, APendingSourceIsNotUpdated) {
    Tone("Assets/tone.wav", 0.2);
    AudioSource* source = Create(R"({"AudioSource": {"Sound": "Assets/tone.wav", "Volume": 1, "Play on Load": true}})", 1);
    // Removed before its first Update, which is where Play on Load would have started the sound.
    manager->Remove(1);
    manager->Update(0.016f);  // not playing: it goes without ever starting its sound
    EXPECT_EQ(manager->Count(), 0u);
    EXPECT_LT(PeakOf(4800), 1e-6);
    (void)source;
}

TEST_F(AudioSourceManagerTest, ASourceThatOutlivesItsObjectsRecordForgetsIt) {
    Tone("Assets/tone.wav", 0.2);
    WriteDocument("Object_Radio", R"({"Name": "Object_Radio", "Transform": {},
        "AudioSource": {"Sound": "Assets/tone.wav", "Volume": 1, "Play on Load": true}})");
    WriteDocument("Scene_Radio", R"({"SceneName": "Scene_Radio", "Objects": [{"Name": "Object_Radio"}]})");
    // Declared before the scene system that points to it, so it is destroyed after it.
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};
    scenes.LoadScene("Scene_Radio");
    scenes.Update(0.016f);  // start: Init
    scenes.Update(0.016f);  // the sound starts
    GameObject* radio = scenes.FindScene("Scene_Radio")->FindObject("Object_Radio");
    ASSERT_NE(radio, nullptr);
    auto* source = radio->Get<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_GT(PeakOf(2400), 0.01);
    // The id is copied because the record is freed by the next Update, after which radio must not
    // be used.
    const int id = radio->id;
    radio->destroyed = true;
    scenes.Update(0.016f);  // purged: the record is freed, the source plays on
    EXPECT_EQ(objects.FindById(id), nullptr);
    EXPECT_TRUE(source->pendingRemoval);
    EXPECT_EQ(source->owner, nullptr) << "it must not keep the freed record";
    EXPECT_GT(PeakOf(2400), 0.01);
    Render(9600);
    scenes.Update(0.016f);  // its sound has ended: the source goes, touching no record
    EXPECT_EQ(scenes.FindScene("Scene_Radio")->registry.Find("AudioSource")->Count(), 0u);
    probe->forgotten.clear();
}

}  // namespace
