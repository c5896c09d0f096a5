// Clicks through the real menu scenes with scripted mouse and keys, in this process, on the
// committed scenes, archetypes and art.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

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
#include "support/TestPlatform.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A point laid out for 1600 x 900 at camera scale 1.5 (the camera centred), in the script's
// reference view, which is the same whatever the window's size.
std::string At(float x, float y) {
    return "mouse " + std::to_string(800.0f + x / 1.5f) + " " + std::to_string(450.0f - y / 1.5f);
}

// Moves onto a point, clicks and lets go: three lines of a script.
std::string Click(float x, float y) {
    const std::string at = At(x, y);
    return "2 " + at + "\n2 " + at + " lmb\n3 " + at + "\n";
}

// The frames a script's lines add up to.
int ScriptFrames(const std::string& script) {
    std::istringstream lines(script);
    int frames = 0;
    for (std::string line; std::getline(lines, line);) frames += std::atoi(line.c_str());
    return frames;
}

// Each key pressed for one frame, then a frame with nothing held.
std::string KeyTaps(std::initializer_list<const char*> keys) {
    std::string script;
    for (const char* key : keys) script += std::string("1 ") + key + "\n1\n";
    return script;
}

// Each of pad 1's buttons ("south") or stick pushes ("lefty 1") held for one frame, then a
// frame with the pad at rest.
std::string PadTaps(std::initializer_list<const char*> inputs) {
    std::string script;
    for (const char* input : inputs)
        script += std::string(std::strchr(input, ' ') ? "1 axis 1 " : "1 button 1 ") + input + "\n1\n";
    return script;
}

// Frames until a level's opening cover has slid away and the level may pause.
const std::string kCoverGone = "18\n";

class MenuDrive : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;
    fs::path settings = folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json";
    rapidjson::Document dump;

    void SetUp() override {
        MirrorGameFolder(source, folder.Path() / "home", MirrorFiles::Links, false);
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
        options.audioOutFile = audioOut;
        if (!trackObject.empty()) {
            options.trackObject = trackObject;
            options.trackFile = (folder.Path() / "track.txt").string();
        }
        options.headless = true;  // the menus are read from the dump, not from pixels
        const int status = RunSimulation(options, *script);
        // A quit clears the process-wide running flag; the next run starts the game afresh.
        GetEngine().running = true;
        dump.Parse(ReadWholeFile(options.dumpFile).c_str());
        trace = capture.Text();
        return status;
    }
    std::string trace;     // what the last run wrote to the trace log
    std::string audioOut;  // when set, the next runs render their mix into this file
    std::string trackObject;  // when set, the next runs write its place after every frame
    // The x of the tracked object after each frame of the last run.
    std::vector<double> TrackedX() const {
        std::vector<double> xs;
        std::istringstream lines(ReadWholeFile(folder.Path() / "track.txt"));
        int frame = 0;
        std::string x;
        while (lines >> frame >> x) {
            xs.push_back(x == "-" ? std::nan("") : std::stod(x));
            std::string rest;
            std::getline(lines, rest);
        }
        return xs;
    }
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
    // Every object of that name in the dump's scenes.
    std::vector<const JsonValue*> Objects(const char* name) const {
        std::vector<const JsonValue*> found;
        if (!dump.IsObject()) return found;
        for (const auto& scene : dump["scenes"].GetArray())
            for (const auto& object : scene["objects"].GetArray())
                if (std::string(object["name"].GetString()) == name) found.push_back(&object);
        return found;
    }
    // The frames of the star icons of one level's row on the level select, or of the results.
    std::vector<int> StarFrames(const char* archetype, const char* level = nullptr) const {
        std::vector<int> frames;
        for (const JsonValue* icon : Objects(archetype)) {
            const JsonValue& state = (*icon)["state"];
            if (level && std::string(state["BehaviorLevelSelectCassette"]["levelSceneName"].GetString()) != level) continue;
            frames.push_back(state["BehaviorResultsStarIcon"]["frame"].GetInt());
        }
        return frames;
    }
    fs::path Records() const { return folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Records.json"; }
    const JsonValue* State(const char* object, const char* component) const {
        const JsonValue* found = Object(object);
        if (!found || !(*found)["state"].HasMember(component)) return nullptr;
        return &(*found)["state"][component];
    }
    // The button the shown focus is on in the top scene, "" when it is hidden.
    std::string FocusOnTop() const {
        if (!dump.IsObject() || dump["scenes"].Empty()) return "";
        const JsonValue& top = dump["scenes"][dump["scenes"].Size() - 1];
        for (const auto& object : top["objects"].GetArray()) {
            if (!object.HasMember("state") || !object["state"].HasMember("BehaviorButton")) continue;
            const JsonValue& button = object["state"]["BehaviorButton"];
            if (button["focused"].GetBool() && button["focusShown"].GetBool()) return object["name"].GetString();
        }
        return "";
    }
    int FrameOf(const char* object, const char* widget = "BehaviorMenuButton") const {
        const JsonValue* state = State(object, widget);
        return state ? (*state)["frame"].GetInt() : -1;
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
    script += Click(450.0f, -62.0f);                              // flashing off
    script += Click(450.0f, -134.0f);                             // motion off
    script += Click(450.0f, -206.0f);                             // vsync off
    script += Click(450.0f, -278.0f);                             // camera lead off
    script += Click(450.0f, -350.0f);                             // screen shake off
    script += Click(450.0f, -422.0f);                             // ghost off
    script += Click(450.0f, 10.0f);                               // fullscreen on
    script += "6\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, 70), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_MainMenu", "Scene_OptionsMenu"}));
    EXPECT_FALSE(dump["scenes"][0]["active"].GetBool()) << "the menu waits under the options";
    EXPECT_NEAR((*State("MusicSlider", "BehaviorSlider"))["percentage"].GetDouble(), 0.5, 1e-3);
    EXPECT_NEAR(dump["audio"]["groupVolumes"][2].GetDouble(), 0.5, 1e-3);
    EXPECT_STREQ((*State("UI_Options_MusicText", "BehaviorSliderText"))["text"].GetString(), "Music: 50");
    EXPECT_FALSE((*State("UI_Options_FlashingToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_EQ((*State("UI_Options_MotionToggle", "BehaviorToggleButton"))["frame"].GetInt(), 2);
    EXPECT_FALSE((*State("UI_Options_VSyncToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE((*State("UI_Options_CameraLeadToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE((*State("UI_Options_ScreenShakeToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE((*State("UI_Options_GhostToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE(dump["window"]["vsync"].GetBool());
    EXPECT_TRUE(dump["window"]["fullscreen"].GetBool());
    EXPECT_FALSE(Saved().HasMember("MusicVolume")) << "nothing is written before leaving";

    // The same again, then BACK: the script aims at it in the reference view, so the same
    // point hits it in the fullscreen window.
    script += Click(0.0f, -520.0f);
    ASSERT_EQ(Run("Scene_MainMenu", script, 90), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
    rapidjson::Document saved = Saved();
    ASSERT_TRUE(saved.IsObject());
    EXPECT_NEAR(saved["MusicVolume"].GetDouble(), 0.5, 1e-3);
    EXPECT_TRUE(saved["SFXVolume"].IsDouble());
    EXPECT_FALSE(saved["FlashingEnabled"].GetBool());
    EXPECT_FALSE(saved["MotionEnabled"].GetBool());
    EXPECT_FALSE(saved["VSync"].GetBool());
    EXPECT_FALSE(saved["CameraLead"].GetBool());
    EXPECT_FALSE(saved["ScreenShake"].GetBool());
    EXPECT_FALSE(saved["Ghost"].GetBool());
    EXPECT_TRUE(saved["Fullscreen"].GetBool());

    // A second run starts with them.
    ASSERT_EQ(Run("Scene_OptionsMenu", "", 3), 0);
    EXPECT_TRUE(dump["window"]["fullscreen"].GetBool());
    EXPECT_NEAR((*State("MusicSlider", "BehaviorSlider"))["percentage"].GetDouble(), 0.5, 1e-3);
    EXPECT_FALSE((*State("UI_Options_FlashingToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_EQ((*State("UI_Options_MotionToggle", "BehaviorToggleButton"))["frame"].GetInt(), 2);
    EXPECT_TRUE((*State("UI_Options_FullscreenToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE((*State("UI_Options_VSyncToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE((*State("UI_Options_CameraLeadToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE((*State("UI_Options_ScreenShakeToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE((*State("UI_Options_GhostToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_FALSE(dump["window"]["vsync"].GetBool());
}

TEST_F(MenuDrive, HoveringShowsTheHoverFrameAndAMissingSceneLeavesTheMenuUsable) {
    // JUKEBOX names a screen whose file is gone: a trace line, and OPTIONS still works.
    fs::remove("Assets/JSONs/Scenes/Scene_Jukebox.json");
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
    EXPECT_TRUE(dump["window"]["fullscreen"].GetBool());
    ASSERT_EQ(Run("Scene_MainMenu", "3\n" + Click(0.0f, 45.0f), 12), 0);
    EXPECT_NE(trace.find("Stats_Config could not be read"), std::string::npos);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_MainMenu", "Scene_OptionsMenu"}));
}

TEST_F(MenuDrive, PauseResumeRestartAndExitThroughThePauseMenu) {
    // While the level's opening cover is on, P does not pause.
    ASSERT_EQ(Run("Scene_Tutorial", "3\n1 P\n4\n", 8), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_NE(Object("Object_LevelStartTransition"), nullptr);

    // P pauses; RESUME lets the level run again.
    std::string script = kCoverGone + "1 P\n3\n" + Click(0.0f, 330.0f) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 35), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_TRUE(dump["scenes"][0]["active"].GetBool());

    // Escape pauses too, and a paused level hides nothing of the menu.
    ASSERT_EQ(Run("Scene_Tutorial", kCoverGone + "1 ESCAPE\n4\n", 23), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_PauseMenu"}));
    EXPECT_FALSE(dump["scenes"][0]["active"].GetBool());

    // RESTART asks first; YES gives a fresh level, running.
    script = kCoverGone + "1 P\n3\n" + Click(0.0f, 180.0f) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 35), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_RestartConfirmation"}));
    script += Click(-300.0f, -150.0f) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 45), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_TRUE(dump["scenes"][0]["active"].GetBool());
    EXPECT_TRUE(dump["scenes"][0]["initialised"].GetBool());

    // NO goes back to the pause menu; EXIT then YES leaves for the main menu.
    script = kCoverGone + "1 P\n3\n" + Click(0.0f, -270.0f) + Click(300.0f, -150.0f) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 45), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_PauseMenu"}));
    script = kCoverGone + "1 P\n3\n" + Click(0.0f, -270.0f) + Click(-300.0f, -150.0f) + "3\n";
    ASSERT_EQ(Run("Scene_Tutorial", script, 45), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
}

// Every level's music object carries its level sound, whatever the object is called.
TEST_F(MenuDrive, PausingAnyLevelThinsItsMusicAndItsOptionsMuteAndRestoreIt) {
    // The pause menu's OPTIONS, then the options screen's BACK.
    const std::string pause = kCoverGone + "1 P\n3\n";
    const std::string options = pause + Click(0.0f, 30.0f) + "3\n";
    const std::string back = options + Click(0.0f, -520.0f) + "3\n";
    for (const char* level : {"Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree"}) {
        SCOPED_TRACE(level);
        const auto music = [this]() -> const JsonValue* {
            if (!dump.IsObject()) return nullptr;
            for (const auto& object : dump["scenes"][0]["objects"].GetArray())
                if (const JsonValue* state = JsonObject(object["state"], "LevelSound")) return state;
            return nullptr;
        };
        ASSERT_EQ(Run(level, kCoverGone, 18), 0);
        ASSERT_NE(music(), nullptr);
        EXPECT_FLOAT_EQ((*music())["filterFrequency"].GetFloat(), 20.0f) << "open while playing";
        const float playing = (*music())["volume"].GetFloat();
        ASSERT_GT(playing, 0.0f);
        const float tempo = (*music())["tempo"].GetFloat();

        ASSERT_EQ(Run(level, pause, 22), 0);
        ASSERT_EQ(Scenes(), (std::vector<std::string>{level, "Scene_PauseMenu"}));
        EXPECT_FLOAT_EQ((*music())["filterFrequency"].GetFloat(), 800.0f) << "thinned while paused";

        ASSERT_EQ(Run(level, options, 32), 0);
        ASSERT_EQ(Scenes(), (std::vector<std::string>{level, "Scene_PauseMenu", "Scene_OptionsMenu"}));
        EXPECT_FLOAT_EQ((*music())["volume"].GetFloat(), 0.0f) << "muted under the options";

        ASSERT_EQ(Run(level, back, 42), 0);
        ASSERT_EQ(Scenes(), (std::vector<std::string>{level, "Scene_PauseMenu"}));
        EXPECT_FLOAT_EQ((*music())["volume"].GetFloat(), playing) << "back at its volume";
        EXPECT_FLOAT_EQ(dump["music"]["tempo"].GetFloat(), tempo) << "and the grid at its tempo";
    }
}

TEST_F(MenuDrive, EveryLevelOpensWhollyUnderItsCover) {
    for (const char* level : {"Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree"}) {
        SCOPED_TRACE(level);
        ASSERT_EQ(Run(level, "", 1), 0);
        const JsonValue* cover = Object("Object_LevelStartTransition");
        ASSERT_NE(cover, nullptr);
        const JsonValue& camera = dump["camera"];
        const double scale = camera["scale"].GetDouble();
        const JsonValue& at = (*cover)["transform"]["translation"];
        const JsonValue& size = (*cover)["transform"]["scale"];
        // The view is the 1600 x 900 reference times the camera scale; every edge of it is under the cover.
        EXPECT_LE(std::abs(at[0].GetDouble() - camera["position"][0].GetDouble()) + 800.0 * scale,
                  size[0].GetDouble() / 2.0);
        EXPECT_LE(std::abs(at[1].GetDouble() - camera["position"][1].GetDouble()) + 450.0 * scale,
                  size[1].GetDouble() / 2.0);
    }
}

TEST_F(MenuDrive, TheCreditsOpenWithTheirTitleOnScreenAndRollForWellOverAMinute) {
    ASSERT_EQ(Run("Scene_Credits", "", 1), 0);
    // The view at camera scale 1.5 around the centre: y from -675 to 675.
    int shown = 0;
    for (const auto& object : dump["scenes"][0]["objects"].GetArray()) {
        if (!object["state"].HasMember("BehaviorCreditsScroll")) continue;
        const double y = object["transform"]["translation"][1].GetDouble();
        const double half = object["transform"]["scale"][1].GetDouble() / 2.0;
        if (y - half >= -675.0 && y + half <= 675.0) ++shown;
    }
    EXPECT_GE(shown, 1) << "the first frame shows a line of the credits";

    // At 30 units a second the last line reaches the middle after about 73 s, then waits 5 s.
    ASSERT_EQ(Run("Scene_Credits", "", 70 * 30), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Credits"});
    ASSERT_EQ(Run("Scene_Credits", "", 80 * 30), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
}

TEST_F(MenuDrive, TheResultsSparklesRiseClearOfTheButtonLabelsAndStopByThemselves) {
    // Without a finished run the results show half a star, which fills without a burst, so
    // every particle on the screen is a button's.
    ASSERT_EQ(Run("Scene_Win", "", 45), 0);
    double labelTop = -1e9, labelDepth = 1e9;
    for (const char* label : {"UI_Win_ContinueLabel", "UI_Win_RestartLabel", "UI_Win_ExitLabel"}) {
        const JsonValue* object = Object(label);
        ASSERT_NE(object, nullptr) << label;
        const JsonValue& transform = (*object)["transform"];
        labelTop = std::max(labelTop, transform["translation"][1].GetDouble() + transform["scale"][1].GetDouble() / 2.0);
        labelDepth = std::min(labelDepth, transform["translation"][2].GetDouble());
    }
    const std::vector<const JsonValue*> sparkles = Objects("ParticleBase");
    ASSERT_GE(sparkles.size(), 3u) << "the buttons sparkle";
    for (const JsonValue* sparkle : sparkles) {
        const JsonValue& transform = (*sparkle)["transform"];
        EXPECT_GT(transform["translation"][1].GetDouble() - transform["scale"][1].GetDouble() / 2.0, labelTop);
        EXPECT_LT(transform["translation"][2].GetDouble(), labelDepth);
    }

    ASSERT_EQ(Run("Scene_Win", "", 8 * 30), 0);
    EXPECT_TRUE(Objects("ParticleBase").empty()) << "no sparkle left after 8 s";
    for (const char* button : {"UI_Win_Continue", "UI_Win_Restart", "UI_Win_Exit"}) {
        const JsonValue* emitter = State(button, "ParticleEmitter");
        ASSERT_NE(emitter, nullptr) << button;
        EXPECT_FALSE((*emitter)["playing"].GetBool()) << button;
    }
}

TEST_F(MenuDrive, ChoosingALevelSlidesItsCassetteInWithoutTheOldOneCrossingIt) {
    // LEVEL ONE on the level select, then the slide.
    const std::string script = "3\n" + Click(-800.0f, 160.0f) + "30\n";
    std::vector<double> xs[2];
    for (int i = 0; i < 2; ++i) {
        trackObject = "UI_Select_Cassette" + std::to_string(i);
        ASSERT_EQ(Run("Scene_LevelSelect", script, 40), 0);
        xs[i] = TrackedX();
        ASSERT_EQ(xs[i].size(), 40u);
    }
    // The view is x -1200 to 1200 at camera scale 1.5; a cassette is 960 wide.
    const auto onScreen = [](double x) { return std::fabs(x) < 1200.0 + 480.0; };
    int sliding = 0;
    for (size_t frame = 0; frame < 40; ++frame) {
        EXPECT_FALSE(onScreen(xs[0][frame]) && onScreen(xs[1][frame])) << "two cassettes shown in frame " << frame + 1;
        sliding += onScreen(xs[1][frame]) && xs[1][frame] > xs[1].back() ? 1 : 0;
    }
    EXPECT_GE(sliding, 2) << "Level One's cassette slides in, over some frames";
    EXPECT_FALSE(onScreen(xs[0].back()));
    EXPECT_TRUE(onScreen(xs[1].back()));
}

// The game's loop through the driver: the menu, the level select, the cover into the tutorial
// and off it, the results of a finished tutorial run, on to Level One, and the level select
// showing the run. The tutorial's scripted run does not reach the door yet, so the finish is
// written into the records as the door writes it.
// A click whose press and release fall inside one frame (a touchpad tap) still counts: the
// ticks take the press and the release one after the other.
TEST_F(MenuDrive, AClickPressedAndReleasedInsideOneFrameOpensTheLevelSelect) {
    for (float dt : {1.0f / 30.0f, 1.0f / 240.0f}) {
        const int frames = static_cast<int>(std::lround(1.0 / dt));  // a second
        // On the game's time, so the menu has the same moments to settle at either rate.
        const std::string script = "step 1/30\n3\n2 " + At(0.0f, 180.0f) + "\n1 " + At(0.0f, 180.0f) + " tap lmb\n";
        ASSERT_EQ(Run("Scene_MainMenu", script, frames, dt), 0);
        EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"}) << "display step " << dt;
    }
}

TEST_F(MenuDrive, TheLoopFromTheMenuThroughALevelAndTheResultsBackToTheLevelSelect) {
    // PLAY, then the tutorial's cassette and "Play" on the level select.
    const std::string choose = "3\n" + Click(0.0f, 180.0f) + "3\n" + Click(-800.0f, 300.0f) + Click(-800.0f, -330.0f);
    ASSERT_EQ(Run("Scene_MainMenu", choose + "4\n", 30), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"});
    const JsonValue* wipe = State("UI_Select_Cover", "BehaviorLevelSelectTransition");
    ASSERT_NE(wipe, nullptr);
    EXPECT_TRUE((*wipe)["active"].GetBool()) << "the cover is on its way";
    EXPECT_GT((*wipe)["offset"].GetDouble(), -2450.0);
    EXPECT_STREQ((*wipe)["sceneName"].GetString(), "Scene_Tutorial");

    ASSERT_EQ(Run("Scene_MainMenu", choose + "40\n", 62), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_EQ(dump["currentLevel"].GetInt(), 0);
    EXPECT_EQ(Object("Object_LevelStartTransition"), nullptr) << "the start cover slid off and went";
    EXPECT_TRUE((*State("Object_LevelStats", "BehaviorObjectLevelStats"))["pauseAllowed"].GetBool())
        << "event_transitionCompleted arrived";

    // A finished tutorial run of 19 s (P1 17.5, P2 22): two and a half stars.
    WriteWholeFile(Records(), R"({"Name": "Stats_Records", "LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": 19.0,
        "Scene_TutorialPar": 17.5, "Scene_TutorialRecord": 19.0})");
    // A small stand-in for Level One with its cover, so the test does not play the real level.
    WriteDocument("Scene_LevelOne", R"({"SceneName": "Scene_LevelOne", "CameraScale": 1.5,
        "Objects": [{"Name": "Object_LevelStartTransition"}]})");
    ASSERT_EQ(Run("Scene_Win", "", 90), 0);
    EXPECT_STREQ((*State("UI_Win_Time", "BehaviorWinDisplay"))["text"].GetString(), "00:19:000");
    EXPECT_STREQ((*State("UI_Win_Par", "BehaviorParDisplay"))["text"].GetString(), "00:17:500");
    const JsonValue* stars = State("Object_ResultsScreenStars", "BehaviorResultsScreenStars");
    EXPECT_EQ((*stars)["earned"].GetInt(), 5);
    EXPECT_EQ((*stars)["rating"].GetInt(), 0) << "every tick sent";
    EXPECT_EQ(StarFrames("Object_ResultsStarIcon"), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(Object("UI_Win_Best"), nullptr) << "a new best: the old best line goes";

    ASSERT_EQ(Run("Scene_Win", "85\n" + Click(-560.0f, -420.0f) + "2\n", 95), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelOne"});
    EXPECT_EQ(dump["currentLevel"].GetInt(), 1);

    // Back on the level select: the tutorial's best, its next goal and its stars. Without Level
    // Two's scene file, choosing it and "Play" leave the screen as it is.
    fs::remove("Assets/JSONs/Scenes/Scene_LevelTwo.json");
    const std::string levelTwo = "3\n" + Click(-800.0f, 20.0f) + Click(-800.0f, -330.0f) + "20\n";
    ASSERT_EQ(Run("Scene_LevelSelect", levelTwo, 45), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"});
    EXPECT_STREQ((*State("UI_Select_Best0", "BehaviorLevelSelectBestTime"))["text"].GetString(), "00:19:000");
    EXPECT_STREQ((*State("UI_Select_Goal0", "BehaviorLevelSelectGoalTime"))["text"].GetString(), "00:17:500");
    EXPECT_EQ(StarFrames("Object_LevelSelectStarIcon", "Scene_Tutorial"), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(StarFrames("Object_LevelSelectStarIcon", "Scene_LevelOne"), (std::vector<int>{0, 0, 0}));
    for (int i = 0; i < 4; ++i) {
        const std::string name = "UI_Select_Cassette" + std::to_string(i);
        ASSERT_NE(Object(name.c_str()), nullptr) << name;
    }
    const JsonValue* two = State("UI_Select_Cassette2", "BehaviorLevelSelectCassette");
    EXPECT_DOUBLE_EQ((*two)["position"].GetDouble(), 0.0) << "Level Two's cassette is shown";
    EXPECT_DOUBLE_EQ((*State("UI_Select_Cassette0", "BehaviorLevelSelectCassette"))["position"].GetDouble(), 2000.0);
    EXPECT_FALSE((*State("UI_Select_Cover", "BehaviorLevelSelectTransition"))["active"].GetBool());
    EXPECT_NE(trace.find("No scene file for \"Scene_LevelTwo\""), std::string::npos);
    EXPECT_FALSE(fs::exists("Assets/JSONs/Scenes/Scene_LevelTwo.json"));
    EXPECT_TRUE((*State("UI_Select_Play", "BehaviorMenuButton"))["enabled"].GetBool()) << "the screen stays usable";
}

// The title of a level on the dumped screen: its text, and whether its centre and the plate's
// lie in the top fifth of the view, horizontally centred.
struct ShownTitle {
    std::string text, spriteText;
    bool atTop = false;
};

TEST_F(MenuDrive, ALevelChosenOnTheLevelSelectShowsItsTitleAtTheTopOfTheScreen) {
    const auto shown = [this]() {
        ShownTitle title;
        const JsonValue* display = State("Object_LevelTitle", "BehaviorLevelNameDisplay");
        const JsonValue* object = Object("Object_LevelTitle");
        const JsonValue* plate = Object("Object_LevelTitlePlate");
        if (!display || !object || !plate) return title;
        title.text = (*display)["text"].GetString();
        title.spriteText = (*object)["sprite"]["text"].GetString();
        const float cameraX = dump["camera"]["position"][0].GetFloat(), cameraY = dump["camera"]["position"][1].GetFloat();
        const float halfHeight = 450.0f * dump["camera"]["scale"].GetFloat();
        title.atTop = true;
        for (const JsonValue* o : {object, plate}) {
            const float x = (*o)["transform"]["translation"][0].GetFloat() - cameraX;
            const float y = (*o)["transform"]["translation"][1].GetFloat() - cameraY;
            title.atTop = title.atTop && std::fabs(x) < 1.0f && y > 0.6f * halfHeight && y < halfHeight;
        }
        return title;
    };
    // Level Two's cassette, then "Play": the wipe, then the level behind its cover.
    const std::string levelTwo = "3\n" + Click(-800.0f, 20.0f) + Click(-800.0f, -330.0f) + "40\n";
    ASSERT_EQ(Run("Scene_LevelSelect", levelTwo, 60), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelTwo"});
    EXPECT_EQ(dump["currentLevel"].GetInt(), 2);
    ShownTitle title = shown();
    EXPECT_EQ(title.text, "Level Two");
    EXPECT_EQ(title.spriteText, "Level Two");
    EXPECT_TRUE(title.atTop);

    // Loaded straight by the driver, which leaves the current level at the tutorial: each
    // level still names itself.
    struct Case {
        const char* scene;
        const char* title;
    };
    const Case cases[] = {{"Scene_Tutorial", "Tutorial"}, {"Scene_LevelOne", "Level One"},
                          {"Scene_LevelTwo", "Level Two"}, {"Scene_LevelThree", "Level Three"}};
    for (const Case& c : cases) {
        ASSERT_EQ(Run(c.scene, "", 3), 0);
        EXPECT_EQ(dump["currentLevel"].GetInt(), 0) << c.scene;
        title = shown();
        EXPECT_EQ(title.spriteText, c.title) << c.scene;
        EXPECT_TRUE(title.atTop) << c.scene;
    }
}

// A mono sine of `hz` for `seconds` at 48 kHz.
void WriteTone(const std::string& path, double hz, double seconds) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> data(static_cast<size_t>(seconds * 48000));
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(0.3 * std::sin(2.0 * std::numbers::pi * hz * i / 48000.0));
    sf_writef_float(file, data.data(), static_cast<sf_count_t>(data.size()));
    sf_close(file);
}

// The left channel's upward zero crossings per second between two times of a stereo file.
double CrossingsPerSecond(const std::vector<float>& stereo, double from, double to) {
    int crossings = 0;
    const size_t a = static_cast<size_t>(from * 48000), b = static_cast<size_t>(to * 48000);
    for (size_t i = a + 1; i < b && 2 * i < stereo.size(); ++i)
        crossings += stereo[2 * (i - 1)] < 0.0f && stereo[2 * i] >= 0.0f ? 1 : 0;
    return crossings / (to - from);
}

TEST_F(MenuDrive, TheJukeboxMovesOnWhenATrackEndsInTheRenderedMix) {
    // Two short tracks: 0.4 s at 440 Hz, then 2 s at 1320 Hz.
    fs::create_directories("Assets/Tracks");
    WriteTone("Assets/Tracks/Short_One.wav", 440.0, 0.4);
    WriteTone("Assets/Tracks/Long_Two.wav", 1320.0, 2.0);
    fs::remove("Assets/JSONs/Audio/Sources/Jukebox.json");
    WriteWholeFile("Assets/JSONs/Audio/Sources/Jukebox.json",
                   R"({"Volume": 1.0, "Group": "music", "Stream": true, "Sounds": ["Assets/Tracks/Short_One.wav", "Assets/Tracks/Long_Two.wav"]})");
    audioOut = (folder.Path() / "jukebox.wav").string();
    ASSERT_EQ(Run("Scene_Jukebox", "", 30), 0);
    const JsonValue* list = State("Jukebox", "BehaviorJukeboxTracklist");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE((*list)["paused"].GetBool()) << "the play toggle starts the music";
    EXPECT_EQ((*list)["currentIndex"].GetInt(), 1);
    EXPECT_EQ((*list)["historyLength"].GetInt(), 1);
    EXPECT_EQ((*list)["length"].GetUint(), 2000u) << "the length comes from the mixer";
    // Only ".ogg" is cut from a title.
    EXPECT_STREQ((*State("SongTitleText", "BehaviorUIText"))["text"].GetString(), "Long Two.wav");
    EXPECT_STREQ((*State("TimerText", "BehaviorJukeboxTimeDisplay"))["text"].GetString(), "00:00 / 00:02");
    EXPECT_TRUE((*State("UI_Jukebox_CD1", "BehaviorJukeboxCD"))["spinning"].GetBool());

    SF_INFO info{};
    SNDFILE* file = sf_open(audioOut.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> mix(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, mix.data(), info.frames);
    sf_close(file);
    EXPECT_NEAR(CrossingsPerSecond(mix, 0.1, 0.35), 440.0, 30.0) << "the first track";
    EXPECT_NEAR(CrossingsPerSecond(mix, 0.6, 0.95), 1320.0, 60.0) << "the next one starts when it ends";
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

TEST_F(MenuDrive, KeysAloneWalkFromTheMainMenuIntoALevelAndBack) {
    // ENTER on PLAY, the first button; the level select opens on the chosen cassette's button.
    std::string script = "3\n" + KeyTaps({"ENTER"}) + "3\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"});
    EXPECT_EQ(FocusOnTop(), "UI_Select_Level0");
    // Down past the other levels to PLAY, with the arrows and with WASD.
    script += KeyTaps({"DOWN", "S", "DOWN", "S"});
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(FocusOnTop(), "UI_Select_Play");
    EXPECT_EQ(FrameOf("UI_Select_Play"), 1) << "drawn as hovered";
    EXPECT_EQ(FrameOf("UI_Select_Level0"), 1) << "the chosen level keeps its mark";
    script += KeyTaps({"SPACE"}) + "40\n" + kCoverGone;
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});

    // Escape pauses; the pause menu starts on RESUME. Down to EXIT, then the question starts on
    // NO: left to YES, and the main menu is back, on PLAY.
    script += KeyTaps({"ESCAPE"}) + "2\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_PauseMenu"}));
    EXPECT_EQ(FocusOnTop(), "UI_Pause_Resume");
    script += KeyTaps({"DOWN", "DOWN", "DOWN", "W", "DOWN", "DOWN", "ENTER"}) + "2\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_ExitConfirmation"}));
    EXPECT_EQ(FocusOnTop(), "UI_ExitConfirm_No");
    script += KeyTaps({"LEFT", "ENTER"}) + "3\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
    EXPECT_EQ(FocusOnTop(), "UI_MainMenu_Play");
}

TEST_F(MenuDrive, EscapeClosesTheOptionsAndTheControlsOverTheMenuAndOverThePause) {
    struct Case {
        const char* start;
        std::string open;                  // keys that open the screen from there
        std::vector<std::string> opened;   // the scenes with it open
        std::vector<std::string> closed;   // after one Escape
        bool saves;
    };
    const std::string pause = kCoverGone + KeyTaps({"P"}) + "2\n";
    const Case cases[] = {
        {"Scene_MainMenu", KeyTaps({"DOWN", "ENTER"}), {"Scene_MainMenu", "Scene_OptionsMenu"}, {"Scene_MainMenu"}, true},
        {"Scene_MainMenu", KeyTaps({"DOWN", "DOWN", "ENTER"}), {"Scene_MainMenu", "Scene_Controls"}, {"Scene_MainMenu"}, false},
        {"Scene_Tutorial", pause + KeyTaps({"DOWN", "DOWN", "ENTER"}),
         {"Scene_Tutorial", "Scene_PauseMenu", "Scene_OptionsMenu"}, {"Scene_Tutorial", "Scene_PauseMenu"}, true},
        {"Scene_Tutorial", pause + KeyTaps({"DOWN", "DOWN", "DOWN", "ENTER"}),
         {"Scene_Tutorial", "Scene_PauseMenu", "Scene_Controls"}, {"Scene_Tutorial", "Scene_PauseMenu"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened.back() + " over " + c.start);
        fs::remove(settings);
        const std::string open = "3\n" + c.open + "3\n";
        const int openFrames = ScriptFrames(open);
        ASSERT_EQ(Run(c.start, open, openFrames), 0);
        ASSERT_EQ(Scenes(), c.opened);
        EXPECT_NE(FocusOnTop(), "");
        // Held, nothing yet: the key acts when it is let go (once is enough: each run plays the
        // whole way here again).
        if (&c == &cases[0]) {
            ASSERT_EQ(Run(c.start, open + "3 ESCAPE\n", openFrames + 3), 0);
            EXPECT_EQ(Scenes(), c.opened);
        }
        ASSERT_EQ(Run(c.start, open + KeyTaps({"ESCAPE"}) + "2\n", openFrames + 4), 0);
        EXPECT_EQ(Scenes(), c.closed);
        EXPECT_EQ(fs::exists(settings) && Saved().HasMember("MusicVolume"), c.saves) << "the options save on the way out";
        // The screen below runs again; a level under its pause menu stays paused.
        EXPECT_TRUE(dump["scenes"][dump["scenes"].Size() - 1]["active"].GetBool());
        EXPECT_FALSE(c.closed.size() == 2 && dump["scenes"][0]["active"].GetBool()) << "the level stays paused";
    }
    // P resumes from the pause menu, but not from a screen over it, which would leave the pause
    // menu over a running level.
    const std::string optionsOverPause = "3\n" + pause + KeyTaps({"DOWN", "DOWN", "ENTER"}) + "3\n" + KeyTaps({"P"}) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", optionsOverPause, ScriptFrames(optionsOverPause)), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_PauseMenu", "Scene_OptionsMenu"}));
    EXPECT_FALSE(dump["scenes"][0]["active"].GetBool());
    const std::string thenBack = optionsOverPause + KeyTaps({"ESCAPE"}) + "2\n" + KeyTaps({"P"}) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", thenBack, ScriptFrames(thenBack)), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_TRUE(dump["scenes"][0]["active"].GetBool());
    // Escape on the pause menu itself resumes the level.
    const std::string resume = "3\n" + pause + KeyTaps({"ESCAPE"}) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", resume, ScriptFrames(resume)), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_TRUE(dump["scenes"][0]["active"].GetBool());
}

TEST_F(MenuDrive, KeysStepTheVolumesAndFlipTheTogglesOfTheOptions) {
    // The options open on the music bar.
    std::string script = "3\n" + KeyTaps({"DOWN", "ENTER"}) + "3\n" + KeyTaps({"LEFT", "LEFT", "A"});
    script += KeyTaps({"DOWN", "LEFT"});                   // effects
    script += KeyTaps({"DOWN", "DOWN", "RIGHT"});          // flashing off
    script += KeyTaps({"DOWN", "ENTER"});                  // motion off
    script += KeyTaps({"DOWN", "LEFT", "RIGHT", "LEFT"});  // vsync off
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_MainMenu", "Scene_OptionsMenu"}));
    EXPECT_EQ(FocusOnTop(), "UI_Options_VSyncToggle");
    EXPECT_NEAR((*State("MusicSlider", "BehaviorSlider"))["percentage"].GetDouble(), 0.85, 1e-6);
    EXPECT_NEAR(dump["audio"]["groupVolumes"][2].GetDouble(), 0.85, 1e-6);
    EXPECT_STREQ((*State("UI_Options_MusicText", "BehaviorSliderText"))["text"].GetString(), "Music: 85");
    EXPECT_STREQ((*State("UI_Options_SFXText", "BehaviorSliderText"))["text"].GetString(), "Effects: 95");
    EXPECT_FALSE((*State("UI_Options_FlashingToggle", "BehaviorToggleButton"))["on"].GetBool());
    EXPECT_EQ((*State("UI_Options_MotionToggle", "BehaviorToggleButton"))["frame"].GetInt(), 2);
    EXPECT_FALSE(dump["window"]["vsync"].GetBool());
    EXPECT_FALSE(dump["window"]["fullscreen"].GetBool()) << "passed over, left alone";

    script += KeyTaps({"ESCAPE"}) + "2\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
    rapidjson::Document saved = Saved();
    ASSERT_TRUE(saved.IsObject());
    EXPECT_NEAR(saved["MusicVolume"].GetDouble(), 0.85, 1e-6);
    EXPECT_NEAR(saved["SFXVolume"].GetDouble(), 0.95, 1e-6);
    EXPECT_FALSE(saved["FlashingEnabled"].GetBool());
    EXPECT_FALSE(saved["MotionEnabled"].GetBool());
    EXPECT_FALSE(saved["VSync"].GetBool());
}

TEST_F(MenuDrive, TheMouseTakesTheFocusBackFromTheKeysAndKeepsWorking) {
    std::string script = "3\n" + KeyTaps({"DOWN"});
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(FocusOnTop(), "UI_MainMenu_Options");
    EXPECT_EQ(FrameOf("UI_MainMenu_Options"), 1);
    // Onto CREDITS: the focus goes, the cursor's button is the hovered one.
    script += "2 " + At(0.0f, -225.0f) + "\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(FocusOnTop(), "");
    EXPECT_EQ(FrameOf("UI_MainMenu_Options"), 0);
    EXPECT_EQ(FrameOf("UI_MainMenu_Credits"), 1);
    // A key brings it back where the cursor is, the next moves it off the resting cursor.
    script += KeyTaps({"DOWN"});
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(FocusOnTop(), "UI_MainMenu_Credits");
    script += KeyTaps({"DOWN"});
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(FocusOnTop(), "UI_MainMenu_Jukebox");
    EXPECT_EQ(FrameOf("UI_MainMenu_Credits"), 0) << "under the cursor, but the keys have the focus";
    EXPECT_EQ(FrameOf("UI_MainMenu_Jukebox"), 1);
    // A click still does what it always did.
    script += Click(0.0f, 45.0f) + "2\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Scene_MainMenu", "Scene_OptionsMenu"}));
}

TEST_F(MenuDrive, TheJukeboxShowsItsTrackInTheFirstFrameAndItsKeysMakeWayForTheFocus) {
    // The real tracks, whose lengths the mixer knows.
    testplatform::LinkFolder(source / "Assets" / "Audio", "Assets/Audio");
    ASSERT_EQ(Run("Scene_Jukebox", "", 1, 1.0f / 60.0f), 0);
    EXPECT_EQ(dump["frame"].GetInt(), 1);
    EXPECT_STREQ((*State("SongTitleText", "BehaviorUIText"))["text"].GetString(), "Cheapskate");
    EXPECT_STREQ((*State("ArtistText", "BehaviorUIText"))["text"].GetString(), "Tamberloo");
    const std::string time = (*State("TimerText", "BehaviorJukeboxTimeDisplay"))["text"].GetString();
    EXPECT_EQ(time.substr(0, 8), "00:00 / ");
    EXPECT_NE(time, "00:00 / 00:00") << "the track's length";

    struct Case {
        std::string keys;
        const char* focused;
        int track;
        bool paused;
    };
    const std::string hide = "2 " + At(-200.0f, 0.0f) + "\n";
    const Case cases[] = {
        {"", "UI_Jukebox_Play", 0, false},
        // Along the row of controls, the focus moves; the track stays.
        {KeyTaps({"RIGHT"}), "UI_Jukebox_Next", 0, false},
        // In the list, alone in its row, right and left are the jukebox's: next and previous.
        {KeyTaps({"UP", "RIGHT", "RIGHT", "LEFT"}), "UI_Jukebox_Track6", 1, false},
        // Space presses the focused track.
        {KeyTaps({"UP", "UP", "SPACE"}) + "1\n", "UI_Jukebox_Track4", 4, false},
        // With the focus hidden, space pauses and right is the next track.
        {hide + KeyTaps({"RIGHT", "SPACE"}), "", 5, true},
        // The first key brings the focus back where it was.
        {KeyTaps({"UP", "SPACE"}) + "1\n", "UI_Jukebox_Track4", 4, true},
    };
    std::string script = "3\n";
    for (const Case& c : cases) {
        script += c.keys;
        SCOPED_TRACE(script);
        const int frames = ScriptFrames(script);
        ASSERT_EQ(Run("Scene_Jukebox", script, frames), 0);
        const JsonValue* list = State("Jukebox", "BehaviorJukeboxTracklist");
        EXPECT_EQ(FocusOnTop(), c.focused);
        EXPECT_EQ((*list)["currentIndex"].GetInt(), c.track);
        // A focused track is drawn grown, as when hovered; its frame marks the one playing.
        for (int i = 0; i < 7; ++i) {
            const std::string track = "UI_Jukebox_Track" + std::to_string(i);
            const double width = (*Object(track.c_str()))["transform"]["scale"][0].GetDouble();
            EXPECT_EQ(width > 780.0, track == c.focused) << track << " " << width;
        }
        EXPECT_EQ((*list)["paused"].GetBool(), c.paused);
    }
}

TEST_F(MenuDrive, APadAloneWalksTheMenusIntoALevelAndBack) {
    // South on PLAY; on the level select East goes back to the main menu.
    std::string script = "2 connect 1\n" + PadTaps({"south"}) + "3\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"});
    EXPECT_EQ(FocusOnTop(), "UI_Select_Level0");
    script += PadTaps({"east"}) + "3\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
    EXPECT_EQ(FocusOnTop(), "UI_MainMenu_Play");

    // The options: the stick down to them, the music bar down two steps, East saves on the way out.
    script += PadTaps({"lefty 1", "south"}) + "3\n" + PadTaps({"leftx -1", "dleft", "east"}) + "3\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
    EXPECT_EQ(FocusOnTop(), "UI_MainMenu_Options") << "the menu kept its focus under the options";
    ASSERT_TRUE(Saved().IsObject());
    EXPECT_NEAR(Saved()["MusicVolume"].GetDouble(), 0.9, 1e-6);

    // Up to PLAY, then down the level select to its PLAY with the d-pad and the stick.
    script += PadTaps({"dup", "south"}) + "3\n" + PadTaps({"ddown", "lefty 0.9", "ddown", "lefty 1"});
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"});
    EXPECT_EQ(FocusOnTop(), "UI_Select_Play");
    script += PadTaps({"south"}) + "40\n" + kCoverGone;
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});

    // And back: Start pauses, the d-pad goes down to EXIT, the question starts on NO, left to
    // YES, South, and the main menu is there again.
    script += PadTaps({"start"}) + "2\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_PauseMenu"}));
    EXPECT_EQ(FocusOnTop(), "UI_Pause_Resume");
    script += PadTaps({"ddown", "ddown", "lefty 1", "ddown", "south"}) + "2\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"Scene_Tutorial", "Scene_ExitConfirmation"}));
    EXPECT_EQ(FocusOnTop(), "UI_ExitConfirm_No");
    script += PadTaps({"dleft", "south"}) + "3\n";
    ASSERT_EQ(Run("Scene_MainMenu", script, ScriptFrames(script)), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_MainMenu"});
    EXPECT_EQ(FocusOnTop(), "UI_MainMenu_Play");

    // East on the pause menu resumes the level.
    const std::string resume = "2 connect 1\n" + kCoverGone + PadTaps({"start"}) + "2\n" + PadTaps({"east"}) + "2\n";
    ASSERT_EQ(Run("Scene_Tutorial", resume, ScriptFrames(resume)), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_TRUE(dump["scenes"][0]["active"].GetBool());
}

// The controls screen rebinds: a click on a binding, then the new key or pad button; a key another
// action holds swaps with it. The bindings are saved at once and the next start of the game
// (another run with the same home folder) shows and plays them.
TEST_F(MenuDrive, ARebindingOnTheControlsScreenSurvivesARestartOfTheGame) {
    const float jumpRow = 275.0f - 86.0f * 2.0f, grindRow = 275.0f - 86.0f * 3.0f;
    std::string script = "3\n" + Click(-170.0f, jumpRow);  // the jump's keys listen
    script += "1 tap UP\n3\n";                               // jump on Up (W gives way)
    script += Click(-170.0f, grindRow) + "1 tap SPACE\n3\n";  // the grind takes Space: the jump gets S
    script += Click(480.0f, jumpRow) + "2 button 1 north\n3\n";  // the pad's jump on Y
    ASSERT_EQ(Run("Scene_Controls", script, 60), 0);
    const auto text = [&](const char* cell) {
        const JsonValue* state = State(cell, "BehaviorControlBinding");
        return state ? std::string((*state)["text"].GetString()) : std::string("(no cell)");
    };
    EXPECT_EQ(text("UI_Controls_Keys2"), "UP / S");
    EXPECT_EQ(text("UI_Controls_Keys3"), "SPACE");
    EXPECT_EQ(text("UI_Controls_Pad2"), "Y");
    EXPECT_EQ(text("UI_Controls_Pad3"), "LB / LEFT STICK DOWN / D-PAD DOWN");
    rapidjson::Document saved = Saved();
    ASSERT_TRUE(saved.IsObject() && saved.HasMember("KeyBindings")) << ReadWholeFile(settings);
    EXPECT_STREQ(saved["KeyBindings"]["Jump"][0].GetString(), "Up");
    EXPECT_STREQ(saved["PadBindings"]["Jump"][0].GetString(), "Y");

    // The game starts again: the screen shows what was bound, and the skater jumps on Up, not W.
    ASSERT_EQ(Run("Scene_Controls", "3\n", 3), 0);
    EXPECT_EQ(text("UI_Controls_Keys2"), "UP / S");
    EXPECT_EQ(text("UI_Controls_Pad2"), "Y");
    const auto jumpSpeed = [&](const char* key) {
        EXPECT_EQ(Run("Scene_Tutorial", std::string("40\n8 ") + key + "\n", 48), 0);
        const JsonValue* player = Object("Object_Player");
        return player ? (*player)["physics"]["velocity"][1].GetFloat() : -1.0f;
    };
    EXPECT_GT(jumpSpeed("UP"), 100.0f);
    EXPECT_EQ(jumpSpeed("W"), 0.0f);
    EXPECT_GT(jumpSpeed("S"), 100.0f);

    // "Reset to defaults" puts W back, saved for the next run as well.
    ASSERT_EQ(Run("Scene_Controls", "3\n" + Click(330.0f, -480.0f) + "3\n", 16), 0);
    EXPECT_EQ(text("UI_Controls_Keys2"), "W / SPACE");
    ASSERT_EQ(Run("Scene_Controls", "3\n", 3), 0);
    EXPECT_EQ(text("UI_Controls_Pad2"), "A");
}

// The bindings are the player's until they are saved: a settings file from before them loads
// with the defaults and without a trace line, and keeps its own members when saved again.
TEST_F(MenuDrive, OldSettingsLoadWithTheDefaultBindings) {
    WriteWholeFile(settings, R"({"Name": "Stats_Config", "MusicVolume": 0.25, "SFXVolume": 0.5,)"
                             R"( "MotionEnabled": true, "FlashingEnabled": false, "Fullscreen": false})");
    ASSERT_EQ(Run("Scene_Controls", "3\n", 3), 0);
    EXPECT_EQ(trace.find("InputBindings"), std::string::npos) << trace;
    const JsonValue* jump = State("UI_Controls_Keys2", "BehaviorControlBinding");
    ASSERT_NE(jump, nullptr);
    EXPECT_STREQ((*jump)["text"].GetString(), "W / SPACE");
}

// Without a mouse: the focus goes to a binding, Enter (or South) makes it listen, Escape gives up
// without leaving the screen, and the next key (or pad button) is the binding; the focus stands
// still while a binding listens.
TEST_F(MenuDrive, TheControlsScreenRebindsWithKeysOnlyAndWithAPadOnly) {
    const auto text = [&](const char* cell) {
        const JsonValue* state = State(cell, "BehaviorControlBinding");
        return state ? std::string((*state)["text"].GetString()) : std::string("(no cell)");
    };
    std::string keys = "3\n1 tap DOWN\n1\n1 tap DOWN\n1\n";  // from the first row to the jump's keys
    keys += "1 tap ENTER\n2\n1 tap ESCAPE\n3\n";                 // listens, gives up
    ASSERT_EQ(Run("Scene_Controls", keys, ScriptFrames(keys)), 0);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Controls"}) << "Escape only gave up";
    EXPECT_EQ(text("UI_Controls_Keys2"), "W / SPACE");
    keys += "1 tap ENTER\n2\n1 tap DOWN\n3\n";  // Down becomes the jump's key; the focus stays
    ASSERT_EQ(Run("Scene_Controls", keys, ScriptFrames(keys)), 0);
    EXPECT_EQ(text("UI_Controls_Keys2"), "DOWN / SPACE");
    const JsonValue* focused = State("UI_Controls_Keys2", "BehaviorButton");
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE((*focused)["focused"].GetBool());

    std::string pad = "3\n1 connect 1\n" + PadTaps({"dright", "ddown", "ddown", "south", "rb"});  // the jump's pad cell
    ASSERT_EQ(Run("Scene_Controls", pad, ScriptFrames(pad)), 0);
    EXPECT_EQ(text("UI_Controls_Pad1"), "D-PAD RIGHT / LEFT STICK RIGHT");
    EXPECT_EQ(text("UI_Controls_Pad2"), "RB") << "the jump's pad cell took the shoulder";
}

}  // namespace
