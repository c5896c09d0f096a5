#pragma once
// A game folder of the test's own for runs of the engine driver: an empty boot scene, a trace
// folder, the real shaders, and a home folder for the saved settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
};
