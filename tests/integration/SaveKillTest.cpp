// The driver killed with SIGKILL at random moments while it saves the settings and a record:
// every saved file is always absent, the old version or a whole new one, and valid JSON.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/ChildProcess.h"
#include "support/DriverFolderTest.h"

namespace {

namespace fs = std::filesystem;

const char* const kOldSettings =
    "{\n    \"Name\": \"Stats_Config\",\n    \"MusicVolume\": 0.25,\n    \"SFXVolume\": 0.5,\n"
    "    \"MotionEnabled\": false,\n    \"FlashingEnabled\": false,\n    \"Fullscreen\": false\n}";
const char* const kOldRecords =
    "{\n    \"Name\": \"Stats_Records\",\n    \"Scene_TutorialTotal\": 99.0,\n    \"Scene_TutorialPar\": 98.0,\n"
    "    \"Scene_TutorialRecord\": 97.0,\n    \"LastLevel\": \"Scene_Tutorial\"\n}";

struct SavedFile {
    const char* name;
    const char* old;
    std::vector<const char*> keys;  // every whole new version holds them all
};

const SavedFile kFiles[] = {
    {"Stats_Config.json", kOldSettings, {"MusicVolume", "SFXVolume", "MotionEnabled", "FlashingEnabled", "Fullscreen"}},
    {"Stats_Records.json", kOldRecords, {"Scene_TutorialTotal", "Scene_TutorialPar", "Scene_TutorialRecord", "LastLevel"}},
};

using SaveKillTest = DriverFolderTest;

// What a file may be after a kill: "absent", "old", "name only" (created on first load) or "new".
std::string Classify(const fs::path& path, const SavedFile& file, bool hadOld) {
    if (!fs::exists(path)) return hadOld ? "lost" : "absent";
    const std::string text = ReadWholeFile(path);
    if (hadOld && text == file.old) return "old";
    rapidjson::Document document;
    document.Parse(text.c_str());
    if (document.HasParseError() || !document.IsObject()) return "broken: " + text;
    if (document.MemberCount() == 1 && document.HasMember("Name")) return hadOld ? "lost" : "name only";
    for (const char* key : file.keys) {
        if (!document.HasMember(key)) return std::string("partial, without ") + key + ": " + text;
    }
    return "new";
}

TEST_F(SaveKillTest, KilledWhileSavingLeavesEveryFileOldOrNewAndValid) {
    const fs::path save = home / "Documents/Quorvel/Tarnwick";
    std::mt19937 random(18);  // fixed, so a failure can be repeated
    std::uniform_int_distribution<int> delayMs(0, 30);
    int kills = 0, newSeen = 0;
    for (int run = 0; run < 16; ++run) {
        const bool withOld = run % 2 == 1;
        fs::remove_all(save);
        fs::create_directories(save);
        if (withOld) {
            for (const SavedFile& file : kFiles) WriteWholeFile(save / file.name, file.old);
        }
        ChildProcess child(TARNWICK_SIM_EXE, {"--frames", "1", "--save-repeat", "100000"}, game.string(), home.string());
        ASSERT_TRUE(child.Started());
        // Wait for the saving to begin, then a random moment more.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (child.StdoutSoFar().find("saving\n") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_NE(child.StdoutSoFar().find("saving\n"), std::string::npos) << "the driver never started saving";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        child.Signal(9);  // SIGKILL
        kills += child.Wait(10.0) == -1;
        for (const SavedFile& file : kFiles) {
            const std::string state = Classify(save / file.name, file, withOld);
            const bool allowed = state == "absent" || state == "old" || state == "name only" || state == "new";
            EXPECT_TRUE(allowed) << "run " << run << ", " << file.name << ": " << state;
            newSeen += state == "new";
        }
    }
    EXPECT_EQ(kills, 16);      // every run was cut off while saving
    EXPECT_GT(newSeen, 0);     // and saves did complete in some of them
}

using DriverShaderTest = DriverFolderTest;

// Without shaders everything would draw as flat colour: the driver says so and fails.
TEST_F(DriverShaderTest, TheDriverFailsWhenNoShaderProgramCanBeBuilt) {
    fs::remove_all(game / "Source" / "Shaders");  // a link, or on Windows a copy
    ChildProcess child(TARNWICK_SIM_EXE, {"--frames", "1"}, game.string(), home.string());
    EXPECT_EQ(child.Wait(60.0), 1);
    EXPECT_NE(child.Stderr().find("tarnwick-sim: no shader program could be built\n"), std::string::npos) << child.Stderr();
    const std::string trace = ReadWholeFile(game / "Logs" / "Trace" / "Trace.log");
    for (const char* line : {"Graphics | ERROR | LoadShaderProgram | WARNING: Contents of vertex shader empty or missing!",
                             "Graphics | ERROR | Graphics | No Active Shaders Found"}) {
        EXPECT_NE(trace.find(line), std::string::npos) << line << "\n" << trace;
    }
}

}  // namespace
