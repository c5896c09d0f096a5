// Two copies of the game on one save folder: the first holds it, the second runs without saving,
// so neither overwrites the other's records; and a missing trace folder is made.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "InputScript.h"
#include "SimRun.h"
#include "engine/Engine.h"
#include "os/FolderLock.h"
#include "support/ChildProcess.h"
#include "support/TestPlatform.h"
#include "support/DriverFolderTest.h"

namespace {

namespace fs = std::filesystem;

using TwoCopiesTest = DriverFolderTest;

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(TwoCopiesTest, ASecondCopyRunsWithoutSavingAndTheFirstKeepsItsRecords) {
    const fs::path save = home / "Documents/Quorvel/Tarnwick";
    // The second copy plays from a game folder of its own, so its trace log is its own too.
    const fs::path second = folder.Path() / "second";
    fs::create_directories(second / "Source");
    testplatform::LinkFolder(fs::path(TARNWICK_SOURCE_DIR) / "Source" / "Shaders", second / "Source" / "Shaders");
    WriteWholeFile(second / "Assets/JSONs/Scenes/Scene_Boot.json", R"({"SceneName": "Scene_Boot", "Objects": []})");

    ChildProcess first(TARNWICK_SIM_EXE, {"--frames", "1", "--save-repeat", "100000"}, game.string(), home.string());
    ASSERT_TRUE(first.Started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (first.StdoutSoFar().find("saving\n") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_NE(first.StdoutSoFar().find("saving\n"), std::string::npos);

    ChildProcess other(TARNWICK_SIM_EXE, {"--frames", "1", "--save-repeat", "20"}, second.string(), home.string());
    EXPECT_EQ(other.Wait(60.0), 0) << other.Stderr();
    first.Signal(9);  // SIGKILL
    first.Wait(10.0);

    // The folder as the game names it: native separators, ending in one.
    const std::string named = (save / "").make_preferred().string();
    EXPECT_NE(other.Stderr().find("Tarnwick: Another copy of Tarnwick is running with the save folder " + named +
                                  "; this one runs without saving settings or records\n"),
              std::string::npos)
        << other.Stderr();
    const std::string trace = ReadWholeFile(second / "Logs/Trace/Trace.log");
    EXPECT_EQ(CountOf(trace, "JsonDocuments | ERROR | SaveDocument | Stats_Records is not saved: another copy of "
                             "Tarnwick holds the save folder\n"),
              20u)
        << trace;
    // What the first copy saved is whole.
    rapidjson::Document records;
    records.Parse(ReadWholeFile(save / "Stats_Records.json").c_str());
    ASSERT_TRUE(records.IsObject());
    EXPECT_TRUE(records.HasMember("Scene_TutorialRecord"));

    // Once the first copy is gone, the next one saves again.
    ChildProcess next(TARNWICK_SIM_EXE, {"--frames", "1", "--save-repeat", "1"}, second.string(), home.string());
    EXPECT_EQ(next.Wait(60.0), 0);
    EXPECT_EQ(next.Stderr().find("Another copy"), std::string::npos) << next.Stderr();
    records.Parse(ReadWholeFile(save / "Stats_Records.json").c_str());
    ASSERT_TRUE(records.IsObject());
    EXPECT_DOUBLE_EQ(records["Scene_TutorialTotal"].GetDouble(), 10.0);
}

// The tests run the game in their own process, then start copies of it: a run that ended lets
// go of the folder, so the next copy saves.
TEST_F(TwoCopiesTest, ARunThatEndedInThisProcessLeavesTheSaveFolderToTheNext) {
    testplatform::SetTestHome(home);
    fs::current_path(game);
    SimOptions options;
    options.frames = 2;
    const int status = RunSimulation(options, InputScript{});
    GetEngine().running = true;
    fs::current_path(folder.Path());
    ASSERT_EQ(status, 0);
    tarn::os::FolderLock lock;
    EXPECT_EQ(lock.Acquire((home / "Documents/Quorvel/Tarnwick").string(), "Tarnwick.lock"),
              tarn::os::FolderLock::Result::Held);
    lock.Release();

    ChildProcess next(TARNWICK_SIM_EXE, {"--frames", "1", "--save-repeat", "1"}, game.string(), home.string());
    EXPECT_EQ(next.Wait(60.0), 0) << next.Stderr();
    EXPECT_EQ(next.Stderr().find("Another copy"), std::string::npos) << next.Stderr();
}

TEST_F(TwoCopiesTest, AMissingTraceFolderIsMade) {
    fs::remove_all(game / "Logs");
    ChildProcess child(TARNWICK_SIM_EXE, {"--frames", "1"}, game.string(), home.string());
    EXPECT_EQ(child.Wait(60.0), 0) << child.Stderr();
    EXPECT_EQ(child.Stderr().find("Unable to open Trace.log"), std::string::npos) << child.Stderr();
    EXPECT_NE(ReadWholeFile(game / "Logs/Trace/Trace.log").find("Initializing the Engine.\n"), std::string::npos);
}

}  // namespace
