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

// Subscribes to a few keys in all three events and notes each update as a frame mark.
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
    // Groups events by frame: the events of frame n come before its n-th update mark.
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

    // Frame 1 starts the scene (Init subscribes; no update), so the first update mark closes
    // frame 2. Presses come at the start of a frame, then that frame's held dispatch (in key
    // order), then the component's update.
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
