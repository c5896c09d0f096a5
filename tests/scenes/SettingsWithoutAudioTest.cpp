// The saved volumes live in the audio groups; when the mixer fails to start the groups have no
// channel group, and saving must not turn the player's volumes into 0.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/AudioSystem.h"
#include "engine/SaveFolder.h"
#include "mixer/Mixer.h"
#include "scenes/SavedData.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

namespace {

// Fails the way a mixer that cannot start would: the out pointer is nulled and an error code
// returned, which leaves the AudioSystem built on it with a null GetSystem().
int FailingFactory(tarn::mix::System** system) {
    *system = nullptr;
    return tarn::mix::ERR_MEMORY;
}

// Options() and the save folder path outlive a single test, so both are set before each one and
// put back after it. The save path is relative and resolves inside the fixture's working folder.
struct SettingsWithoutAudioTest : EngineFixture {
    ScopedWorkingFolder folder;
    void SetUp() override {
        std::filesystem::create_directories("Save");
        SetSaveFolderPath("Save/");
        Options() = GameOptions{};
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SetSaveFolderPath("");
        Options() = GameOptions{};
    }
    // The failing factory is installed just around AddSystem and taken out again straight after,
    // so systems added later do not inherit it. What comes back is a live AudioSystem whose mixer
    // did not start, not a null pointer.
    AudioSystem* FailedAudio() {
        TraceCapture quiet;
        AudioSystem::SetSystemFactory(FailingFactory);
        AudioSystem* audio = AddSystem<AudioSystem>();
        AudioSystem::SetSystemFactory(nullptr);
        return audio;
    }
};

TEST_F(SettingsWithoutAudioTest, SavingAfterAFailedStartKeepsTheLoadedVolumes) {
    AudioSystem* audio = FailedAudio();
    ASSERT_EQ(audio->GetSystem(), nullptr);
    // 0.35 and 0.7 differ from both 0 and the full volume 1, so neither a zero read from missing
    // channel groups nor an untouched default could pass for the loaded value.
    WriteWholeFile("Save/Stats_Config.json",
                   R"({"Name": "Stats_Config", "MusicVolume": 0.35, "SFXVolume": 0.7, "Fullscreen": false})");
    TraceCapture quiet;
    LoadSettings();
    SaveSettings();
    rapidjson::Document saved = ParseJson(ReadWholeFile("Save/Stats_Config.json").c_str());
    ASSERT_TRUE(saved.IsObject());
    EXPECT_NEAR(saved["MusicVolume"].GetDouble(), 0.35, 1e-6);
    EXPECT_NEAR(saved["SFXVolume"].GetDouble(), 0.7, 1e-6);
}

TEST_F(SettingsWithoutAudioTest, AFailedStartAnswersTheVolumeLastSetOrFull) {
    AudioSystem* audio = FailedAudio();
    TraceCapture quiet;
    // A group nobody has set answers full volume; one that was set answers its last value, with -1
    // raised to 0.
    EXPECT_EQ(audio->GroupVolume(0), 1.0f);
    audio->SetGroupVolume(2, 0.4f);
    EXPECT_FLOAT_EQ(audio->GroupVolume(2), 0.4f);
    audio->SetGroupVolume(2, -1.0f);
    EXPECT_FLOAT_EQ(audio->GroupVolume(2), 0.0f) << "never below 0";
}

TEST_F(SettingsWithoutAudioTest, BrokenSettingsFilesAreTracedAndChangeNothing) {
    struct Case {
        const char* file;
        const char* traced;
    };
    // Three rows give a setting the wrong type, and the trace must name that key. The last is cut
    // off inside a key, so the parse fails as a whole and the 0.2 that stands before the break
    // must not be applied either.
    const Case cases[] = {
        {R"({"Name": "Stats_Config", "MusicVolume": "loud", "Fullscreen": false})", "\"MusicVolume\" in Stats_Config"},
        {R"({"Name": "Stats_Config", "MotionEnabled": 0, "Fullscreen": false})", "\"MotionEnabled\" in Stats_Config"},
        {R"({"Name": "Stats_Config", "FlashingEnabled": "no", "Fullscreen": 1})", "\"FlashingEnabled\" in Stats_Config"},
        {R"({"Name": "Stats_Config", "MusicVolume": 0.2, "Fulls)", "Stats_Config could not be read"},
    };
    AudioSystem* audio = FailedAudio();
    for (const Case& c : cases) {
        // Volume and options are set again for each row, so a change let through by one row cannot
        // hide in the next. 0.6 is neither the default 1 nor the 0.2 in the last file.
        audio->SetGroupVolume(2, 0.6f);
        Options() = GameOptions{};
        WriteWholeFile("Save/Stats_Config.json", c.file);
        TraceCapture trace;
        LoadSettings();
        EXPECT_NE(trace.Text().find(c.traced), std::string::npos) << c.file << "\n" << trace.Text();
        EXPECT_FLOAT_EQ(audio->GroupVolume(2), 0.6f) << c.file;
        EXPECT_TRUE(Options().motion);
        EXPECT_TRUE(Options().flashing);
    }
}

}  // namespace
