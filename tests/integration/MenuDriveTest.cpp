// Clicks through the real menu scenes with scripted mouse and keys, in this process, on the
// committed scenes, archetypes and art.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>

#include "InputScript.h"
#include "SimRun.h"
#include "audio/AudioSystem.h"
#include "audio/SoundGroup.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "graphics/Graphics.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "objects/ComponentType.h"
#include "scenes/SavedData.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

void Mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) Mirror(entry.path(), target);
        else fs::create_symlink(entry.path(), target);
    }
}

// Window pixels of a point laid out for 1600 x 900 at camera scale 1.5 (the camera centred),
// in a window of width x height.
std::string At(float x, float y, float width = 1600.0f, float height = 900.0f) {
    return "mouse " + std::to_string((800.0f + x / 1.5f) * width / 1600.0f) + " " +
           std::to_string((450.0f - y / 1.5f) * height / 900.0f);
}

// Moves onto a point, clicks and lets go: three lines of a script.
std::string Click(float x, float y, float width = 1600.0f, float height = 900.0f) {
    const std::string at = At(x, y, width, height);
    return "2 " + at + "\n2 " + at + " lmb\n3 " + at + "\n";
}

class MenuDrive : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;
    fs::path settings = folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json";
    rapidjson::Document dump;

    void SetUp() override {
        fs::create_directories("Logs/Trace");
        fs::create_directories("Source");
        fs::create_directories("Assets");
        fs::create_directory_symlink(source / "Source" / "Shaders", "Source/Shaders");
        fs::create_directory_symlink(source / "Assets" / "Art", "Assets/Art");
        Mirror(source / "Assets" / "JSONs", "Assets/JSONs");
        WriteWholeFile(settings, R"({"Name": "Stats_Config", "Fullscreen": false})");
        setenv("HOME", (folder.Path() / "home").c_str(), 1);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }

    // Runs the script; the dump of the last frame lands in `dump`. Returns the driver's result.
    int Run(const std::string& scene, const std::string& scriptText, int frames, float dt = 1.0f / 30.0f) {
        // The options are process-wide; each run is a fresh start of the game.
        Options() = GameOptions{};
        TraceCapture capture;
        std::string error;
        auto script = ParseInputScript(scriptText, error);
        EXPECT_TRUE(script) << error;
        if (!script) return -1;
        SimOptions options;
        options.scene = scene;
        options.frames = frames;
        options.dt = dt;
        options.dumpFile = (folder.Path() / "dump.json").string();
        const int status = RunSimulation(options, *script);
        // A quit clears the process-wide running flag; the next run starts the game afresh.
        GetEngine().running = true;
        dump.Parse(ReadWholeFile(options.dumpFile).c_str());
        trace = capture.Text();
        return status;
    }
    std::string trace;  // what the last run wrote to the trace log
    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        if (dump.IsObject())
            for (const auto& scene : dump["scenes"].GetArray()) names.push_back(scene["name"].GetString());
        return names;
    }
    // The first object of that name in the dump's scenes.
    const JsonValue* Object(const char* name) const {
        if (!dump.IsObject()) return nullptr;
        for (const auto& scene : dump["scenes"].GetArray())
            for (const auto& object : scene["objects"].GetArray())
                if (std::string(object["name"].GetString()) == name) return &object;
        return nullptr;
    }
    const JsonValue* State(const char* object, const char* component) const {
        const JsonValue* found = Object(object);
        if (!found || !(*found)["state"].HasMember(component)) return nullptr;
        return &(*found)["state"][component];
    }
    rapidjson::Document Saved() const {
        rapidjson::Document saved;
        saved.Parse(ReadWholeFile(settings).c_str());
        return saved;
    }
};

TEST_F(MenuDrive, AKeySkipsEachSplashStageIntoTheMainMenu) {
    ASSERT_EQ(Run("", "3\n1 ENTER\n2\n1 SPACE\n2\n1 ESCAPE\n4\n", 14), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"}) << "three keys, three stages";

    ASSERT_EQ(Run("", "3\n1 ENTER\n2\n1 SPACE\n4\n", 11), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Boot"});
    const JsonValue* splash = State("Splash", "BehaviorSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ((*splash)["stage"].GetInt(), 2);
    EXPECT_TRUE((*Object("TeamSplashLogo"))["sprite"]["doDraw"].GetBool());
    EXPECT_FALSE((*Object("QuorvelLogo"))["sprite"]["doDraw"].GetBool());
}

TEST_F(MenuDrive, OptionsChangeTheSettingsAndLeavingWritesThemForTheNextRun) {
    std::string script = "3\n" + Click(0.0f, 45.0f);             // OPTIONS
    script += "2 " + At(150.0f, 240.0f) + "\n";                   // onto the music bar's middle
    script += "3 " + At(150.0f, 240.0f) + " lmb\n2 " + At(150.0f, 240.0f) + "\n";
    script += Click(450.0f, -180.0f);                             // flashing off
    script += Click(450.0f, -300.0f);                             // motion off
    script += Click(450.0f, -60.0f);                              // fullscreen on
    script += "6\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, 60), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_MainMenu", "Scene_OptionsMenu"}));
    EXPECT_FALSE(dump["scenes"][0]["active"].GetBool()) << "the menu waits under the options";
    EXPECT_NEAR((*State("MusicSlider", "BehaviorSlider"))["percentage"].GetDouble(), 0.5, 1e-3);
    EXPECT_NEAR(dump["audio"]["groupVolumes"][2].GetDouble(), 0.5, 1e-3);
    EXPECT_STREQ((*State("UI_Options_MusicText", "BehaviorSliderText"))["text"].GetString(), "Music: 50");
    EXPECT_FALSE((*State("UI_Options_FlashingToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_EQ((*State("UI_Options_MotionToggle", "BehaviorToggleButton"))["frame"].GetInt(), 2);
    EXPECT_TRUE(dump["window"]["fullscreen"].GetBool());
    EXPECT_FALSE(Saved().HasMember("MusicVolume")) << "nothing is written before leaving";

    // The same again, then BACK, which sits where the fullscreen window has scaled it.
    const float width = static_cast<float>(dump["window"]["width"].GetInt());
    const float height = static_cast<float>(dump["window"]["height"].GetInt());
    script += Click(0.0f, -480.0f, width, height);
    ASSERT_EQ(Run("Scene_MainMenu", script, 70), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
    rapidjson::Document saved = Saved();
    ASSERT_TRUE(saved.IsObject());
    EXPECT_NEAR(saved["MusicVolume"].GetDouble(), 0.5, 1e-3);
    EXPECT_TRUE(saved["SFXVolume"].IsDouble());
    EXPECT_FALSE(saved["FlashingEnabled"].GetBool());
    EXPECT_FALSE(saved["MotionEnabled"].GetBool());
    EXPECT_TRUE(saved["Fullscreen"].GetBool());

    // A second run starts with them.
    ASSERT_EQ(Run("Scene_OptionsMenu", "", 3), 0);
    EXPECT_TRUE(dump["window"]["fullscreen"].GetBool());
    EXPECT_NEAR((*State("MusicSlider", "BehaviorSlider"))["percentage"].GetDouble(), 0.5, 1e-3);
    EXPECT_FALSE((*State("UI_Options_FlashingToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_EQ((*State("UI_Options_MotionToggle", "BehaviorToggleButton"))["frame"].GetInt(), 2);
    EXPECT_TRUE((*State("UI_Options_FullscreenToggle", "BehaviorToggleButton"))["on"].GetBool());
}

TEST_F(MenuDrive, HoveringShowsTheHoverFrameAndAMissingSceneLeavesTheMenuUsable) {
    // JUKEBOX names a screen that is not there yet: a trace line, and OPTIONS still works.
    std::string script = "3\n" + Click(0.0f, -360.0f) + "2 " + At(0.0f, 180.0f) + "\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, 15), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
    EXPECT_NE(trace.find("No scene file for \"Scene_Jukebox\""), std::string::npos);
    EXPECT_EQ((*State("UI_MainMenu_Play", "BehaviorMenuButton"))["frame"].GetInt(), 1) << "hovered PLAY";
    EXPECT_TRUE((*State("UI_MainMenu_Play", "BehaviorButton"))["hovered"].GetBool());
    EXPECT_EQ((*State("UI_MainMenu_Options", "BehaviorMenuButton"))["frame"].GetInt(), 0);
    EXPECT_FALSE(fs::exists("Assets/JSONs/Scenes/Scene_Jukebox.json"));

    script += Click(0.0f, 45.0f);
    ASSERT_EQ(Run("Scene_MainMenu", script, 25), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_MainMenu", "Scene_OptionsMenu"}));
}

TEST_F(MenuDrive, BrokenSettingsAreTracedAndTheMenuStillWorks) {
    WriteWholeFile(settings, R"({"Name": "Stats_Config", "MusicVolume": 0.4, "Fullscre)");
    // Without readable settings the game starts fullscreen, as on a first run.
    ASSERT_EQ(Run("Scene_MainMenu", "", 2), 0);
    const float width = static_cast<float>(dump["window"]["width"].GetInt());
    const float height = static_cast<float>(dump["window"]["height"].GetInt());
    ASSERT_EQ(Run("Scene_MainMenu", "3\n" + Click(0.0f, 45.0f, width, height), 12), 0);
    EXPECT_NE(trace.find("Stats_Config could not be read"), std::string::npos);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_MainMenu", "Scene_OptionsMenu"}));
}

TEST_F(MenuDrive, PauseResumeRestartAndExitThroughThePauseMenu) {
    // P pauses; RESUME lets the level run again.
    std::string script = "3\n1 P\n3\n" + Click(0.0f, 330.0f) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 20), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_TRUE(dump["scenes"][0]["active"].GetBool());

    // Escape pauses too, and a paused level hides nothing of the menu.
    ASSERT_EQ(Run("Scene_Tutorial", "3\n1 ESCAPE\n4\n", 8), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_PauseMenu"}));
    EXPECT_FALSE(dump["scenes"][0]["active"].GetBool());

    // RESTART asks first; YES gives a fresh level, running.
    script = "3\n1 P\n3\n" + Click(0.0f, 180.0f) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 20), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_RestartConfirmation"}));
    script += Click(-300.0f, -150.0f) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 30), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_TRUE(dump["scenes"][0]["active"].GetBool());
    EXPECT_TRUE(dump["scenes"][0]["initialised"].GetBool());

    // NO goes back to the pause menu; EXIT then YES leaves for the main menu.
    script = "3\n1 P\n3\n" + Click(0.0f, -270.0f) + Click(300.0f, -150.0f) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 30), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_PauseMenu"}));
    script = "3\n1 P\n3\n" + Click(0.0f, -270.0f) + Click(-300.0f, -150.0f) + "3\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 30), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
}

TEST_F(MenuDrive, QuitEndsTheProgramWithExitCodeZero) {
    // From the pause menu: QUIT, then YES.
    ASSERT_EQ(Run("Scene_PauseMenu", "3\n" + Click(0.0f, -420.0f) + Click(-300.0f, -150.0f), 200), 0);
    EXPECT_LT(dump["frame"].GetInt(), 30) << "the run ended at the click";

    // The driver as its own process, quitting from the main menu.
    WriteWholeFile("quit.txt", "3\n" + Click(0.0f, -495.0f));
    ChildProcess child(TARNWICK_SIM_EXE,
                       {"--scene", "Scene_MainMenu", "--frames", "300", "--dt", "0.0333", "--input",
                        (folder.Path() / "quit.txt").string(), "--dump", (folder.Path() / "quit.json").string()},
                       folder.Path().string(), (folder.Path() / "home").string());
    EXPECT_EQ(child.Wait(120.0), 0) << child.Stderr();
    rapidjson::Document quit;
    quit.Parse(ReadWholeFile(folder.Path() / "quit.json").c_str());
    ASSERT_TRUE(quit.IsObject());
    EXPECT_LT(quit["frame"].GetInt(), 30);
}

}  // namespace
