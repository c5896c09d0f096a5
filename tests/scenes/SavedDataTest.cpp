/*
 * Checks how settings and level records go to and from their JSON files in the save folder.
 * Settings pass between Stats_Config and two live places, the shared Options() object and the
 * volumes of the audio system, so the tests set or inspect both sides around a load or save.
 * Records are merged into Stats_Records as levels are finished, and SavedRecords() keeps one
 * reading of that file for the length of a scene change.
 */
#include "scenes/SavedData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/IAudioVolumes.h"
#include "engine/SaveFolder.h"
#include "objects/GameObjectManager.h"
#include "scenes/JsonDocuments.h"
#include "scenes/SceneSystem.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

namespace {

// Stands in for the audio system's group volumes.
class FakeVolumes : public ISystem, public IAudioVolumes {
public:
    // The tests below find the effects volume at index 0 and the music volume at index 2; index 1
    // is not touched by the settings.
    float volumes[3] = {1.0f, 1.0f, 1.0f};
    std::string_view GetName() const override { return "Audio System"; }
    float GroupVolume(int group) const override { return volumes[group]; }
    void SetGroupVolume(int group, float volume) override { volumes[group] = volume; }
};

struct SavedDataTest : EngineFixture {
    ScopedWorkingFolder folder;
    void SetUp() override {
        std::filesystem::create_directories("Save");
        SetSaveFolderPath("Save/");
        // Options() is shared by the whole process, so it is put back to the defaults before and
        // after a test; otherwise one test's choices would reach the next.
        Options() = GameOptions{};
    }
    void TearDown() override {
        SetSaveFolderPath("");
        Options() = GameOptions{};
        EngineFixture::TearDown();
    }
};

TEST_F(SavedDataTest, FirstRunHasNoFullscreenKeyAndKeepsDefaults) {
    // The result tells whether the file held a Fullscreen key, not whether loading worked. With no
    // file there is none, and a first file is written.
    EXPECT_FALSE(LoadSettings());
    EXPECT_TRUE(Options().motion);
    EXPECT_TRUE(Options().flashing);
    EXPECT_TRUE(std::filesystem::exists("Save/Stats_Config.json"));
}

TEST_F(SavedDataTest, SettingsApplyOnlyValuesOfTheRightType) {
    auto* volumes = AddSystem<FakeVolumes>();
    struct Case {
        const char* file;
        // True when the file has a Fullscreen key of whatever type: the row with the string "no"
        // still expects true.
        bool result;
        float music, effects;
        bool motion, flashing;
        // These default to on, so a row may leave them out when its file is expected to leave them
        // alone.
        bool cameraLead = true, screenShake = true, ghost = true;
    };
    // A value of the wrong type leaves the setting as it was: 0 does not switch motion off, and
    // "0.5" leaves the volume at 1.0. The volume 1e300 is a number but lies beyond the range of a
    // float, so it is not taken either.
    const Case cases[] = {
        // A file from before the camera's options keeps them on.
        {R"({"Name": "Stats_Config", "MusicVolume": 0.25, "SFXVolume": 0.5, "MotionEnabled": false,
            "FlashingEnabled": false, "Fullscreen": false, "Ghost": false})", true, 0.25f, 0.5f, false, false, true, true,
         false},
        // A number for a bool and a string for fullscreen are not taken.
        {R"({"Name": "Stats_Config", "MusicVolume": 1, "SFXVolume": 1e-1, "MotionEnabled": 0,
            "Fullscreen": "no", "CameraLead": 0, "ScreenShake": "off", "Ghost": 0})", true, 1.0f, 0.1f, true, true},
        // Integer volumes are numbers like any other: a hand-edited 0 mutes.
        {R"({"Name": "Stats_Config", "MusicVolume": 0, "SFXVolume": 0})", false, 0.0f, 0.0f, true, true},
        {R"({"Name": "Stats_Config", "MusicVolume": "0.5", "SFXVolume": true})", false, 1.0f, 1.0f, true, true},
        // Settings saved before the camera's options and the ghost keep them on.
        {R"({"Name": "Stats_Config", "MusicVolume": 1e300})", false, 1.0f, 1.0f, true, true},
        {R"({"Name": "Stats_Config", "CameraLead": false, "Fullscreen": true})", true, 1.0f, 1.0f, true, true, false, true},
        {R"({"Name": "Stats_Config", "ScreenShake": false, "CameraLead": true})", false, 1.0f, 1.0f, true, true, true, false},
    };
    for (const Case& c : cases) {
        // Volumes and options go back to their defaults for each row, or a value left by the row
        // before could pass for one just loaded.
        volumes->volumes[0] = volumes->volumes[2] = 1.0f;
        Options() = GameOptions{};
        WriteWholeFile("Save/Stats_Config.json", c.file);
        EXPECT_EQ(LoadSettings(), c.result) << c.file;
        EXPECT_FLOAT_EQ(volumes->volumes[2], c.music) << c.file;
        EXPECT_FLOAT_EQ(volumes->volumes[0], c.effects) << c.file;
        EXPECT_EQ(Options().motion, c.motion) << c.file;
        EXPECT_EQ(Options().flashing, c.flashing) << c.file;
        EXPECT_EQ(Options().cameraLead, c.cameraLead) << c.file;
        EXPECT_EQ(Options().screenShake, c.screenShake) << c.file;
        EXPECT_EQ(Options().ghost, c.ghost) << c.file;
    }
}

TEST_F(SavedDataTest, SavingSettingsWritesEveryKeyInOrderAndReplacesWrongTypes) {
    auto* volumes = AddSystem<FakeVolumes>();
    // The two keys already in the file have the wrong types. Saving must replace their values
    // where they stand and add the missing keys behind them.
    WriteWholeFile("Save/Stats_Config.json", R"({"Name": "Stats_Config", "MotionEnabled": 1, "ScreenShake": "yes"})");
    volumes->volumes[2] = 0.5f;
    volumes->volumes[0] = 0.75f;
    Options().flashing = false;
    Options().cameraLead = false;
    Options().ghost = false;
    SaveSettings();
    // The whole text is compared, so the order of the keys and the indent of four spaces count
    // too. MotionEnabled and ScreenShake stay ahead of the volumes because they were in the file
    // first.
    EXPECT_EQ(ReadWholeFile("Save/Stats_Config.json"),
              "{\n    \"Name\": \"Stats_Config\",\n    \"MotionEnabled\": true,\n    \"ScreenShake\": true,\n"
              "    \"MusicVolume\": 0.5,\n    \"SFXVolume\": 0.75,\n    \"FlashingEnabled\": false,\n"
              "    \"Fullscreen\": false,\n    \"VSync\": true,\n    \"CameraLead\": false,\n    \"Ghost\": false\n}");
    // What was saved comes back at the next start.
    Options() = GameOptions{};
    LoadSettings();
    EXPECT_FALSE(Options().cameraLead);
    EXPECT_TRUE(Options().screenShake);
    EXPECT_FALSE(Options().ghost);
}

TEST_F(SavedDataTest, RecordsKeepTheBestTimeAndAppendNewLevelsAtTheEnd) {
    // There is no records file yet, so the first run of 90.0 becomes both the total and the
    // record.
    SaveRecord(90.0f, 80.0f, "Scene_Tutorial");
    JsonDocument doc = LoadDocument("Stats_Records");
    std::vector<std::string> keys;
    for (auto& m : doc.GetObject()) keys.push_back(m.name.GetString());
    EXPECT_EQ(keys, (std::vector<std::string>{"Name", "Scene_TutorialTotal", "Scene_TutorialPar", "Scene_TutorialRecord",
                                              "LastLevel"}));
    struct Case {
        float run, par, total, record;
    };
    // The total and the par follow the latest run, while the record only falls: 95.5 leaves it at
    // 90.0, and 60.25 then lowers it to 60.25.
    for (const Case& c : {Case{95.5f, 70.0f, 95.5f, 90.0f}, Case{60.25f, 50.0f, 60.25f, 60.25f}}) {
        SaveRecord(c.run, c.par, "Scene_Tutorial");
        doc = LoadDocument("Stats_Records");
        EXPECT_FLOAT_EQ(doc["Scene_TutorialTotal"].GetFloat(), c.total);
        EXPECT_FLOAT_EQ(doc["Scene_TutorialPar"].GetFloat(), c.par);
        EXPECT_FLOAT_EQ(doc["Scene_TutorialRecord"].GetFloat(), c.record);
    }
    SaveRecord(30.0f, 25.0f, "Scene_LevelOne");
    doc = LoadDocument("Stats_Records");
    // Name, LastLevel and three keys for each of two levels make 8. LastLevel gets its new value
    // in place, so the keys of the second level come after it.
    EXPECT_EQ(doc.MemberCount(), 8u);
    EXPECT_STREQ(doc["LastLevel"].GetString(), "Scene_LevelOne");
    EXPECT_STREQ((doc.MemberEnd() - 1)->name.GetString(), "Scene_LevelOneRecord");
}

}  // namespace

namespace {

// The records are read once per scene change: a scene system made later in the same process
// (the game started again in-process) still reads the file anew rather than an earlier reading.
TEST(SavedRecordsTest, EachSceneChangeReadsTheRecordsAgainAcrossSceneSystems) {
    ScopedWorkingFolder folder;
    std::filesystem::create_directories("Save");
    SetSaveFolderPath("Save/");
    // A scene without objects is enough, as it is the scene change that makes the records be read
    // again.
    WriteDocument("Scene_Empty", R"({"SceneName": "Scene_Empty", "Objects": []})");
    // One call is one start of the game: it writes the records, builds a new object manager and
    // scene system, and loads a scene. Both are destroyed when the call returns, so the second
    // call meets whatever reading the first one left behind.
    const auto recordIn = [](const char* records) {
        WriteWholeFile("Save/Stats_Records.json", records);
        GameObjectManager objects{LoadDocument};
        SceneSystem scenes{&objects};
        LentSystem lent(scenes);
        scenes.LoadScene("Scene_Empty");
        float time = 0.0f;
        const JsonValue& read = SavedRecords();
        const bool found = ReadFloat(read, "Scene_TutorialRecord", time);
        // Within one scene change the reading is kept, whatever the file says meanwhile.
        WriteWholeFile("Save/Stats_Records.json", "{}");
        // The file no longer has this key, so finding it shows that the earlier reading is still
        // the one handed out.
        EXPECT_TRUE(SavedRecords().HasMember("Scene_TutorialRecord"));
        return found ? time : -1.0f;
    };
    EXPECT_FLOAT_EQ(recordIn(R"({"Name": "Stats_Records", "Scene_TutorialRecord": 12.5})"), 12.5f);
    // An answer of 12.5 here would mean the reading of the first start had been kept.
    EXPECT_FLOAT_EQ(recordIn(R"({"Name": "Stats_Records", "Scene_TutorialRecord": 30.0})"), 30.0f);
    SetSaveFolderPath("");
}

}  // namespace
