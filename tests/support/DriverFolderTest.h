#pragma once
// A game folder of the test's own for runs of the engine driver: an empty boot scene, a trace
// folder, the real shaders, and a home folder for the saved settings.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "support/TestPlatform.h"

class DriverFolderTest : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    std::filesystem::path game = folder.Path() / "game";
    std::filesystem::path home = folder.Path() / "home";

    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(game / "Logs" / "Trace");
        fs::create_directories(game / "Source");
        testplatform::LinkFolder(fs::path(TARNWICK_SOURCE_DIR) / "Source" / "Shaders", game / "Source" / "Shaders");
        fs::create_directories(home / "Documents");
        Write("Assets/JSONs/Scenes/Scene_Boot.json", R"({"SceneName": "Scene_Boot", "Objects": []})");
    }
    void Write(const std::string& relative, const std::string& text) { WriteWholeFile(game / relative, text); }
    void Settings(const std::string& text) { WriteWholeFile(home / "Documents/Quorvel/Tarnwick/Stats_Config.json", text); }

    // The rounds of a --cycle-log file, one JSON object a line; a line that is not one fails the
    // test and ends the list there.
    static std::vector<rapidjson::Document> CycleRounds(const std::filesystem::path& log) {
        std::istringstream lines(ReadWholeFile(log));
        std::vector<rapidjson::Document> rounds;
        for (std::string line; std::getline(lines, line);) {
            rounds.emplace_back();
            rounds.back().Parse(line.c_str());
            if (!rounds.back().IsObject()) {
                ADD_FAILURE() << "a cycle log line that is no JSON object: " << line;
                rounds.pop_back();
                break;
            }
        }
        return rounds;
    }
};
