// Plays input scripts through the engine driver in this process, so a probe component can
// record in which frame each key event arrived.
#include <gtest/gtest.h>

#include <filesystem>

#include "InputScript.h"
#include "SimRun.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "objects/ComponentManager.h"
#include "objects/GameObject.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "support/TestSupport.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

// Subscribes to a few keys in all three events and notes each update (one per tick) as a mark.
class KeyProbe : public ProbeComponent {
public:
    KeyProbe() : ProbeComponent(&ProbeRegistration::Log(), "k") {}
    Component* Clone() const override { return new KeyProbe(*this); }
    void Init() override {
        Input* input = GetEngine().Get<Input>();
        for (int key : {68, 32}) {
            for (int event : {0, 1, 2}) input->AddListenerEvent(this, key, event);
        }
    }
    void Update(float) override { ProbeRegistration::Log().push_back("frame"); }
};

std::vector<std::string> EventsByFrame(const std::vector<std::string>& log) {
    // Groups events by tick: the events of a tick come before its update mark.
    std::vector<std::string> frames(1);
    for (const std::string& entry : log) {
        if (entry == "frame") {
            frames.emplace_back();
        } else {
            if (!frames.back().empty()) frames.back() += " ";
            frames.back() += entry.substr(6);  // "k:key " prefix
        }
    }
    return frames;
}

// A scene of one key probe, in a game folder of its own.
class SimInput : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    ProbeRegistration probes;
    void SetUp() override {
        ComponentRegistry::OverrideMaker(ProbeComponent::TypeName, &MakeManager<ComponentManager<KeyProbe>>);
        fs::create_directories("Logs/Trace");
        fs::create_directories("Source");
        testplatform::LinkFolder(fs::path(TARNWICK_SOURCE_DIR) / "Source" / "Shaders", "Source/Shaders");
        WriteDocument("Scene_Boot", R"({"SceneName": "Scene_Boot", "Objects": []})");
        WriteDocument("Object_Keys", R"({"Name": "Object_Keys", "BehaviorLevelNameDisplay": {}})");
        WriteDocument("Scene_Keys", R"({"SceneName": "Scene_Keys", "Objects": [{"Name": "Object_Keys"}]})");
        testplatform::SetTestHome(folder.Path());
    }
};

TEST_F(SimInput, PressesHoldsAndReleasesArriveInTheirFrames) {
    std::string error;
    auto script = ParseInputScript("# warm up: the scene starts in frame 1\n1\n2 D\n1 D SPACE\n1 SPACE\n", error);
    ASSERT_TRUE(script) << error;
    SimOptions options;
    options.scene = "Scene_Keys";
    options.frames = 7;
    options.headless = true;
    ASSERT_EQ(RunSimulation(options, *script), 0);

    // Each frame of 1/60 s runs one tick. Frame 1 starts the scene (Init subscribes; no update),
    // so the first update mark closes frame 2. Presses come at the start of a frame's tick, then
    // that tick's held dispatch (in key order), then the component's update.
    const std::vector<std::string> expected = {
        "68 0 68 2",       // frame 2: D down
        "68 2",            // frame 3
        "32 0 32 2 68 2",  // frame 4: space joins; D stays held without a new press
        "68 1 32 2",       // frame 5: D let go
        "32 1",            // frame 6: past the script everything is released
        "",                // frame 7
        "",                // after the last update
    };
    EXPECT_EQ(EventsByFrame(ProbeRegistration::Log()), expected);
}

// A script with a step plays on the game's ticks: the same ticks hear the same keys whatever the
// display step, even steps that are not whole ticks or change from frame to frame.
TEST_F(SimInput, AScriptWithAStepGivesTheSameTicksAtEveryDisplayStep) {
    std::string error;
    auto script = ParseInputScript("step 1/30\n1\n2 D\n1 D SPACE\n1 SPACE\n", error);
    ASSERT_TRUE(script) << error;
    const struct {
        const char* what;
        float dt;
        std::vector<float> sequence;
        int frames;
    } cases[] = {
        {"60 Hz", 1.0f / 60.0f, {}, 16},
        {"30 Hz", 1.0f / 30.0f, {}, 8},
        {"144 Hz", 1.0f / 144.0f, {}, 40},
        {"240 Hz", 1.0f / 240.0f, {}, 64},
        {"uneven", 0.0f, {0.004f, 0.021f, 0.0125f, 0.0333f, 0.007f}, 20},
    };
    const std::vector<std::string> expected = {
        "",                             // the start tick and the first unit's second tick (a unit is two)
        "68 0 68 2", "68 2", "68 2", "68 2",  // D for two units of two ticks
        "32 0 32 2 68 2", "32 2 68 2",  // space joins
        "68 1 32 2", "32 2",            // D let go
        "32 1", "", "", "",             // past the script everything is released
    };
    for (const auto& c : cases) {
        ProbeRegistration::Log().clear();
        SimOptions options;
        options.scene = "Scene_Keys";
        options.frames = c.frames;
        if (c.dt > 0.0f) options.dt = c.dt;
        options.dtSequence = c.sequence;
        options.headless = true;
        ASSERT_EQ(RunSimulation(options, *script), 0);
        std::vector<std::string> ticks = EventsByFrame(ProbeRegistration::Log());
        ASSERT_GE(ticks.size(), expected.size()) << c.what;
        ticks.resize(expected.size());
        EXPECT_EQ(ticks, expected) << c.what;
    }
}

TEST_F(SimInput, ALoopingScriptStartsAgainAfterLettingGo) {
    std::string error;
    auto script = ParseInputScript("1\n1 D\n", error);
    ASSERT_TRUE(script) << error;
    // Two frames of script, then the frame that lets go of all; looping, the script follows.
    const struct {
        bool loop;
        std::vector<std::string> frames;
    } cases[] = {
        {false, {"68 0 68 2", "68 1", "", "", "", "", ""}},
        {true, {"68 0 68 2", "68 1", "", "68 0 68 2", "68 1", "", ""}},
    };
    for (const auto& c : cases) {
        ProbeRegistration::Log().clear();
        SimOptions options;
        options.scene = "Scene_Keys";
        options.frames = 7;
        options.inputLoop = c.loop;
        ASSERT_EQ(RunSimulation(options, *script), 0);
        EXPECT_EQ(EventsByFrame(ProbeRegistration::Log()), c.frames) << "loop " << c.loop;
    }
}

}  // namespace
