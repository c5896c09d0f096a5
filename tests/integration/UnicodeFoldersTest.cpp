// A player whose user folder, and a game unzipped into a folder, have names outside ASCII: the
// save folder, the settings, the records, the replays and the trace log all work there, in
// this process and in the game started as its own program (Windows opens every path by its
// wide form; a narrow one would go through the ANSI code page, which has no "Ω").
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>

#include "InputScript.h"
#include "SimRun.h"
#include "engine/Engine.h"
#include "engine/SaveFolder.h"
#include "os/OsPaths.h"
#include "scenes/Replay.h"
#include "support/ChildProcess.h"
#include "support/TestPlatform.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class UnicodeFolders : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path home = folder.Path() / fs::path(u8"Jörg Ωmega");
    fs::path game = folder.Path() / fs::path(u8"Spiele Ωmega") / fs::path(u8"Tarnwick ö");
    fs::path save = home / "Documents" / "Quorvel" / "Tarnwick";

    void SetUp() override {
        fs::create_directories(game);
        fs::current_path(game);
        // Copies: a game started from its own folder reads nothing through links that lead out of it.
        MirrorGameFolder(TARNWICK_SOURCE_DIR, home, MirrorFiles::Copies, false);
        // The documents folder named outright on both systems, as a player's shell would.
        testplatform::SetEnvironment("TARNWICK_DOCUMENTS", testplatform::Utf8Of(home / "Documents"));
    }
    void TearDown() override {
        fs::current_path(folder.Path());
        testplatform::UnsetEnvironment("TARNWICK_DOCUMENTS");
        SetSaveFolderPath("");
    }
    rapidjson::Document Saved(const char* file) const {
        rapidjson::Document document;
        document.Parse(ReadWholeFile(save / file).c_str());
        return document;
    }
};

TEST_F(UnicodeFolders, SettingsRecordsAndReplaysLiveInAUserFolderOfAnyName) {
    WriteWholeFile(save / "Stats_Config.json", R"({"Name": "Stats_Config", "Fullscreen": false, "MusicVolume": 0.3})");
    // A save a kill cut off: the holder of the folder clears it away.
    WriteWholeFile(save / "Stats_Records.json.0123456789abcdef-0.tmp", "{");
    TraceCapture capture;
    SimOptions options;
    options.frames = 2;
    options.saveRepeat = 1;  // the settings and a tutorial record, saved as the game saves them
    options.dumpFile = testplatform::Utf8Of(folder.Path() / "dump.json");
    const int status = RunSimulation(options, InputScript{});
    GetEngine().running = true;
    ASSERT_EQ(status, 0);
    const std::string trace = capture.Text();
    for (const char* part : {"SaveFolder |", "SavedData |", "JsonDocuments |", "Replay |"})
        EXPECT_EQ(trace.find(part), std::string::npos) << trace;

    EXPECT_EQ(tarn::os::PathFromUtf8(SaveFolderPath()).lexically_normal(), (save / "").lexically_normal())
        << SaveFolderPath();
    EXPECT_TRUE(SavingAllowed()) << "the folder's lock was taken";
    EXPECT_FALSE(fs::exists(save / "Stats_Records.json.0123456789abcdef-0.tmp"));
    // The settings were read from there: the music plays at the saved volume.
    rapidjson::Document dump;
    dump.Parse(ReadWholeFile(folder.Path() / "dump.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    EXPECT_NEAR(dump["audio"]["groupVolumes"][2].GetDouble(), 0.3, 1e-3);
    // And written back there, with the record beside them.
    const rapidjson::Document settings = Saved("Stats_Config.json");
    ASSERT_TRUE(settings.IsObject() && settings.HasMember("MusicVolume"));
    EXPECT_NEAR(settings["MusicVolume"].GetDouble(), 0.3, 1e-3);
    const rapidjson::Document records = Saved("Stats_Records.json");
    ASSERT_TRUE(records.IsObject());
    EXPECT_TRUE(records.HasMember("Scene_TutorialRecord"));

    // A kept run goes beside the records and reads back.
    Replay run;
    run.level = "Scene_Tutorial";
    run.gameVersion = Replay::CurrentGameVersion();
    run.ticksPerSecond = Replay::CurrentTicksPerSecond();
    run.finishTime = 21.5f;
    run.ticks.resize(120);
    const std::string kept = Replay::BestPath(run.level);
    EXPECT_EQ(tarn::os::PathFromUtf8(kept).lexically_normal(), (save / "Replay_Scene_Tutorial_Best.replay").lexically_normal());
    ASSERT_TRUE(run.Write(kept));
    EXPECT_TRUE(fs::is_regular_file(save / "Replay_Scene_Tutorial_Best.replay"));
    Replay back;
    ASSERT_EQ(back.Read(kept), Replay::Status::Ok);
    EXPECT_EQ(back.finishTime, 21.5f);
    EXPECT_EQ(back.ticks.size(), 120u);
}

// The game started from elsewhere finds its files beside its executable in a folder of any name,
// writes its trace log there and reads the settings from the user's folder.
TEST_F(UnicodeFolders, TheGameInAFolderOfAnyNameFindsItsFilesAndItsSettings) {
    const fs::path program = fs::path(TARNWICK_GAME_EXE);
    const fs::path copy = game / program.filename();
    fs::copy_file(program, copy);
    fs::remove_all("Source/Shaders");  // the link (or on Windows the copy) of the tests' mirror
    fs::copy(fs::path(TARNWICK_SOURCE_DIR) / "Source" / "Shaders", "Source/Shaders", fs::copy_options::recursive);
    const std::string settings = R"({"Name": "Stats_Config", "Fullscreen": false, "MusicVolume": 0.3})";
    WriteWholeFile(save / "Stats_Config.json", settings);
    ChildProcess child(testplatform::Utf8Of(copy), {"--smoke"}, testplatform::Utf8Of(folder.Path()),
                       testplatform::Utf8Of(home));
    ASSERT_EQ(child.Wait(120.0), 0) << child.Stdout() << child.Stderr();
    EXPECT_NE(child.Stdout().find("smoke: Scene_MainMenu shown"), std::string::npos) << child.Stdout();
    EXPECT_EQ(child.Stderr().find("Another copy"), std::string::npos) << child.Stderr();
    const std::string trace = ReadWholeFile(game / "Logs/Trace/Trace.log");
    EXPECT_NE(trace.find("Initializing the Engine.\n"), std::string::npos);
    EXPECT_EQ(trace.find("SaveFolder |"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Stats_Config"), std::string::npos) << trace;
    EXPECT_EQ(ReadWholeFile(save / "Stats_Config.json"), settings) << "read, not replaced as a first run's";
}

}  // namespace
