// Game pads scripted through the engine driver's input files, in this process: what each tick's
// snapshot holds and the trace lines when pads come and go.
#include <gtest/gtest.h>

#include <filesystem>

#include "InputScript.h"
#include "SimRun.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "objects/ComponentManager.h"
#include "objects/GameObject.h"
#include "support/TestPlatform.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Notes, at every update, each connected pad as "slot:buttons:leftx:rt" and the South presses.
class GamepadTickProbe : public ProbeComponent {
public:
    GamepadTickProbe() : ProbeComponent(&ProbeRegistration::Log(), "pad") {}
    Component* Clone() const override { return new GamepadTickProbe(*this); }
    // Goes to Component's Init by name and notes nothing itself, so the expected ticks hold lines
    // from Update alone.
    void Init() override { Component::Init(); }
    void Update(float) override {
        const Input* input = GetEngine().Get<Input>();
        std::string line;
        // Slots count from 0 here but print from 1, as the scripts number pads.
        for (int slot = 0; slot < MaxPads; ++slot) {
            const PadState& pad = input->tick.pads[static_cast<size_t>(slot)];
            if (!pad.connected) continue;
            if (!line.empty()) line += " ";
            // The button mask prints as a decimal and the axes as hundredths cut towards zero:
            // South held on pad 1 with the stick at -0.5 and the trigger at rest gives
            // "1:1:-50:-100".
            line += std::to_string(slot + 1) + ":" + std::to_string(pad.buttons) + ":" +
                    std::to_string(static_cast<int>(pad.Axis(PadAxis::LeftX) * 100.0f)) + ":" +
                    std::to_string(static_cast<int>(pad.Axis(PadAxis::RightTrigger) * 100.0f));
        }
        // The press is asked for without a pad number, so the mark does not tell whose South it
        // was.
        if (input->PadButtonPressed(PadButton::South)) line += " south!";
        // Pushed even when it is empty, so that entry n is update n and a tick without pads still
        // counts.
        ProbeRegistration::Log().push_back(line);
    }
};

// A scene of one pad probe in a working folder of its own. The maker is replaced before a scene
// loads, so the component in Object_Pads is built as a GamepadTickProbe.
class SimGamepad : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    ProbeRegistration probes;
    void SetUp() override {
        ComponentRegistry::OverrideMaker(ProbeComponent::TypeName, &MakeManager<ComponentManager<GamepadTickProbe>>);
        fs::create_directories("Logs/Trace");
        fs::create_directories("Source");
        testplatform::LinkFolder(fs::path(TARNWICK_SOURCE_DIR) / "Source" / "Shaders", "Source/Shaders");
        WriteDocument("Scene_Boot", R"({"SceneName": "Scene_Boot", "Objects": []})");
        WriteDocument("Object_Pads", R"({"Name": "Object_Pads", "BehaviorLevelNameDisplay": {}})");
        WriteDocument("Scene_Pads", R"({"SceneName": "Scene_Pads", "Objects": [{"Name": "Object_Pads"}]})");
        testplatform::SetTestHome(folder.Path());
    }
    // Returns one line per update. The log is not cleared here, so a test that calls this twice
    // must clear it in between.
    std::vector<std::string> Run(const std::string& text, int frames) {
        std::string error;
        auto script = ParseInputScript(text, error);
        EXPECT_TRUE(script) << error;
        // GoogleTest's ASSERT macros need a void function, so a script that fails to parse is
        // reported by EXPECT and turned away here before it is dereferenced.
        if (!script) return {};
        SimOptions options;
        options.scene = "Scene_Pads";
        options.frames = frames;
        options.headless = true;
        EXPECT_EQ(RunSimulation(options, *script), 0);
        return ProbeRegistration::Log();
    }
};

// South is bit 0, West bit 2, Start bit 7; the right trigger rests at -100.
TEST_F(SimGamepad, ButtonsAndAxesHoldForTheirLineAndPadsStayPluggedInUntilDisconnected) {
    // The counts add up to 8 frames, the first of which starts the scene without an update,
    // leaving seven lines. Buttons and axes return to rest on a line that does not name them,
    // while the connection carries over. South is marked only on the first tick of its hold.
    const std::vector<std::string> ticks = Run(
        "step 1/60\n"
        "1\n"                                        // the scene starts
        "1 connect 1\n"                              // plugged in, nothing held
        "2 button 1 south axis 1 leftx -0.5\n"       // South and the stick half left
        "1 button 1 west button 2 start axis 1 rt 1\n"  // a second pad joins
        "1\n"                                        // both stay, at rest
        "1 disconnect 1 button 2 south\n"
        "1 disconnect 2\n",
        8);
    const std::vector<std::string> expected = {
        "1:0:0:-100",
        "1:1:-50:-100 south!",
        "1:1:-50:-100",
        "1:4:0:100 2:128:0:-100",
        "1:0:0:-100 2:0:0:-100",
        "2:1:0:-100 south!",
        "",
    };
    EXPECT_EQ(ticks, expected);
}

TEST_F(SimGamepad, PluggingInAndPullingOutWriteTraceLines) {
    TraceCapture capture;
    Run("step 1/60\n1\n1 connect 1\n1 connect 2\n1 disconnect 1\n1 disconnect 2\n", 6);
    const std::string trace = capture.Text();
    const size_t in1 = trace.find("Input | WARNING | Gamepad | Game pad 1 connected");
    const size_t in2 = trace.find("Input | WARNING | Gamepad | Game pad 2 connected");
    const size_t out1 = trace.find("Input | WARNING | Gamepad | Game pad 1 disconnected");
    const size_t out2 = trace.find("Input | WARNING | Gamepad | Game pad 2 disconnected");
    // npos is the largest size_t, so a missing "Game pad 2 disconnected" would still satisfy out1
    // < out2. Hence each find is asserted before the order is compared.
    ASSERT_NE(in1, std::string::npos) << trace;
    ASSERT_NE(in2, std::string::npos) << trace;
    ASSERT_NE(out1, std::string::npos) << trace;
    ASSERT_NE(out2, std::string::npos) << trace;
    EXPECT_LT(in1, in2);
    EXPECT_LT(in2, out1);
    EXPECT_LT(out1, out2);
}

TEST(SimGamepadScript, BadPadWordsAreRefusedWithTheLine) {
    // NaN has a case of its own because it compares false with both bounds: a check written as v <
    // -1 || v > 1 would let it pass.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 button 1 jump\n", "line 1: unknown pad button \"jump\""},
        {"1 button 5 south\n", "line 1: \"button\" needs a pad number 1 to 4 and a button"},
        {"1 button 0 south\n", "line 1: \"button\" needs a pad number 1 to 4 and a button"},
        {"1 button 1\n", "line 1: \"button\" needs a pad number 1 to 4 and a button"},
        {"1 axis 1 leftx 1.5\n", "line 1: an axis value runs from -1 to 1, got \"1.5\""},
        {"1 axis 1 leftx nan\n", "line 1: an axis value runs from -1 to 1, got \"nan\""},
        {"1 axis 1 wheel 0\n", "line 1: unknown pad axis \"wheel\""},
        {"1 axis 2 leftx\n", "line 1: \"axis\" needs a pad number 1 to 4, an axis and a value"},
        {"1\n1 connect x\n", "line 2: \"connect\" needs a pad number 1 to 4"},
        {"1 button 1 south disconnect 1\n", "line 1: a pad cannot be used and disconnected in one line"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    // Pads count from 1 in the text and from 0 in the array, so pad 2 is pads[1]. "connect" alone
    // is enough to mark pad 3 as named, and key 68 is the character code of D.
    auto good = ParseInputScript("3 D button 2 dleft axis 2 righty -1 connect 3\n", error);
    ASSERT_TRUE(good) << error;
    EXPECT_TRUE(good->lines[0].pads[1].named);
    EXPECT_EQ(good->lines[0].pads[1].buttons, 1u << PadButton::DpadLeft);
    EXPECT_EQ(good->lines[0].pads[1].axes[PadAxis::RightY], -1.0f);
    EXPECT_TRUE(good->lines[0].pads[2].named);
    EXPECT_FALSE(good->lines[0].pads[0].named);
    EXPECT_EQ(good->lines[0].keys.count(68), 1u);
}

}  // namespace
