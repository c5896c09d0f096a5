/*
 * Plays scripted mouse steps against buttons loaded from written scene files, and checks when
 * hovering and pressing count as a click and when a menu button acts on it. Apply sets the mouse
 * for a step, and the Frame that follows lets the button see it, so that order matters in each
 * script. Clicks are asked for inside the frame through a callback, while menu actions are seen as
 * events in a log or as a changed `enabled` flag.
 */
#include "ui/BehaviorButton.h"

#include "UiWorld.h"
#include "ui/BehaviorMenuButton.h"

namespace {

using namespace ui_world;

// One frame of the mouse: where it is (over the button or not) and what the left button does.
enum Step { Over, OverPress, OverShiftPress, OverCtrlPress, OverRightPress, OverRelease, Off, OffPress, OffRelease };

// Turns a Step into mouse input for a button centred on the origin. Apply changes the input and
// runs no frame, so a test chooses what happens between the two.
class ButtonTest : public UiWorld {
protected:
    void Apply(Step step) {
        const bool over = step == Over || step == OverPress || step == OverShiftPress || step == OverCtrlPress ||
                          step == OverRightPress || step == OverRelease;
        // The point (10, 5) lies on the button and (400, 300) lies well outside it.
        MouseAtWorld(over ? 10.0f : 400.0f, over ? 5.0f : 300.0f);
        switch (step) {
            case OverPress: case OffPress: Press(); break;
            case OverShiftPress: Press(GLFW_MOD_SHIFT); break;
            case OverCtrlPress: Press(GLFW_MOD_CONTROL); break;
            case OverRightPress: Press(0, GLFW_MOUSE_BUTTON_RIGHT); break;
            case OverRelease: case OffRelease: Release(); break;
            // Over and Off move the cursor and leave the mouse button as it was, so a press from
            // an earlier step stays held.
            default: break;
        }
    }
};

TEST_F(ButtonTest, ClicksCountOnlyNewLeftPressesWithoutModifiersThatArriveOverTheButton) {
    WriteButton("Button", 0.0f, 0.0f, "");
    WriteScene("Scene_Buttons", {"Button"});
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int clicks;
    };
    // The press has to arrive over the button: in "pressed outside, then moved on" the cursor
    // comes on while the press is still held, and that counts as nothing. Holding adds no clicks,
    // so a second one needs a release in between.
    const Case cases[] = {
        {"a held press is one click", {Over, OverPress, Over, Over, Over, Over}, 1},
        {"press, release, press: two clicks", {OverPress, Over, OverRelease, Over, OverPress, Over}, 2},
        {"shift held", {Over, OverShiftPress, Over, Over}, 0},
        {"ctrl held", {Over, OverCtrlPress, Over, Over}, 0},
        {"the right button", {Over, OverRightPress, Over}, 0},
        {"pressed outside, then moved on", {Off, OffPress, Over, Over, Over}, 0},
        {"pressed outside, released over", {OffPress, Over, OverRelease, Over}, 0},
    };
    for (const Case& c : cases) {
        Start("Scene_Buttons");
        auto* button = Find("Scene_Buttons", "Button")->Get<BehaviorButton>();
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        for (Step step : c.steps) {
            Apply(step);
            Frame([&] { clicks += button->IsClicked() ? 1 : 0; });
        }
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Some cases end with the button held; letting go and running a frame keeps that press out
        // of the next case.
        Release();
        Frame();
        scenes->UnloadScene("Scene_Buttons");
        Frame();
    }
}

// Asking does not use the click up: two calls in the same frame both return true.
TEST_F(ButtonTest, TwoWidgetsAskingInOneFrameBothSeeTheClick) {
    WriteButton("Button", 0.0f, 0.0f, "");
    WriteScene("Scene_Buttons", {"Button"});
    Start("Scene_Buttons");
    auto* button = Find("Scene_Buttons", "Button")->Get<BehaviorButton>();
    Apply(Over);
    Frame();
    Apply(OverPress);
    int seen = 0;
    Frame([&] { seen = (button->IsClicked() ? 1 : 0) + (button->IsClicked() ? 1 : 0); });
    EXPECT_EQ(seen, 2);
}

// Uses LoadScene directly so the press is already down when the button starts. After Init
// `wasPressed` is true, which makes the press an old one, not a new click.
TEST_F(ButtonTest, ANewButtonReportsNoClickInItsFirstFrame) {
    WriteButton("Button", 0.0f, 0.0f, "");
    WriteScene("Scene_Buttons", {"Button"});
    scenes->LoadScene("Scene_Buttons");
    Apply(OverPress);
    Frame();  // the scene starts: Init only
    auto* button = Find("Scene_Buttons", "Button")->Get<BehaviorButton>();
    EXPECT_TRUE(button->wasPressed);
    EXPECT_FALSE(button->hovered);
}

TEST_F(ButtonTest, AButtonWithoutAColliderNeverHoversOrClicks) {
    WriteDocument("Bare", R"({"Name": "Bare", "Transform": {"Scale": [200, 100]}, "BehaviorButton": {}})");
    WriteScene("Scene_Buttons", {"Bare"});
    Start("Scene_Buttons");
    auto* button = Find("Scene_Buttons", "Bare")->Get<BehaviorButton>();
    Apply(Over);
    Frame();
    Apply(OverPress);
    // Starts as true, so the test also fails if the callback never runs.
    bool clicked = true;
    Frame([&] { clicked = button->IsClicked(); });
    EXPECT_FALSE(button->hovered);
    EXPECT_FALSE(clicked);
}

// Menu buttons act in the frame after the press, and only while the cursor is still over them.
TEST_F(ButtonTest, MenuActionsFireTheFrameAfterThePressWhileStillHovered) {
    WriteButton("Select", 0.0f, 0.0f, R"("BehaviorMenuButton": {"ButtonName": "SelectLevel", "NextSceneName": "Scene_LevelOne"})");
    WriteScene("Scene_Select", {"Select"});
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int actionFrame;  // index into steps, -1 for none
    };
    // In "held down" the press comes at step 1 and the event at step 2. Releasing at step 2 does
    // not cancel it, but moving off at step 2 does.
    const Case cases[] = {
        {"held down", {Over, OverPress, Over, Over, Over}, 2},
        {"released at once", {Over, OverPress, OverRelease, Over}, 2},
        {"left the button before the next frame", {Over, OverPress, Off, Off}, -1},
        {"pressed outside", {Off, OffPress, Over, Over}, -1},
        {"with shift", {Over, OverShiftPress, Over, Over}, -1},
    };
    // One log serves the whole table, so a case looks for growth in the log rather than for an
    // empty or filled one.
    EventLog log;
    events->AddListener(EventLevelSelected, &log);
    for (const Case& c : cases) {
        Start("Scene_Select");
        int fired = -1;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const size_t before = log.received.size();
            Apply(c.steps[i]);
            Frame();
            // Keeps the first step that sent something; later events do not overwrite it.
            if (log.received.size() > before && fired < 0) fired = static_cast<int>(i);
        }
        EXPECT_EQ(fired, c.actionFrame) << c.what;
        Release();
        Frame();
        scenes->UnloadScene("Scene_Select");
        Frame();
    }
    // The log is a local object, so it has to leave the event list before the test returns.
    events->RemoveListener(&log);
}

// The first Play press must disable every button in the scene, not just itself. The later presses
// on PlayA, PlayB and Pick then send no second play event.
TEST_F(ButtonTest, TwoPlayPressesStartOneLevel) {
    WriteButton("PlayA", 0.0f, 0.0f, R"("BehaviorMenuButton": {"ButtonName": "Play", "NextSceneName": "Scene_LevelOne"})");
    WriteButton("PlayB", 0.0f, 200.0f, R"("BehaviorMenuButton": {"ButtonName": "Play", "NextSceneName": "Scene_LevelOne"})");
    WriteButton("Pick", 0.0f, -200.0f, R"("BehaviorMenuButton": {"ButtonName": "SelectLevel", "NextSceneName": "Scene_LevelTwo"})");
    WriteScene("Scene_Select", {"PlayA", "PlayB", "Pick"});
    WriteScene("Scene_LevelOne", {});
    EventLog log;
    events->AddListener(EventLevelSelectPlay, &log);
    Start("Scene_Select");
    // The heights visit PlayA twice, then PlayB at 200 and Pick at -200.
    for (float y : {0.0f, 0.0f, 200.0f, -200.0f}) {
        MouseAtWorld(0.0f, y);
        Frame();
        Press();
        // Two frames are needed: one sees the press and the next carries out the action.
        Frame();
        Frame();
        Release();
        Frame();
    }
    EXPECT_EQ(log.Count(EventLevelSelectPlay), 1);
    for (const char* name : {"PlayA", "PlayB", "Pick"})
        EXPECT_FALSE(Find("Scene_Select", name)->Get<BehaviorMenuButton>()->enabled) << name;
    events->RemoveListener(&log);
}

// Scene_LevelTwo is never written here. Play must then trace the missing file, send no event and
// stay enabled, so that the menu can still be used.
TEST_F(ButtonTest, PlayOnALevelWithoutASceneFileSendsNothingAndKeepsTheButtons) {
    WriteButton("PlayC", 0.0f, 0.0f, R"("BehaviorMenuButton": {"ButtonName": "Play", "NextSceneName": "Scene_LevelTwo"})");
    WriteScene("Scene_Select", {"PlayC"});
    EventLog log;
    events->AddListener(EventLevelSelectPlay, &log);
    TraceCapture capture;
    Start("Scene_Select");
    MouseAtWorld(0.0f, 0.0f);
    Frame();
    Press();
    Frame();
    Release();
    Frame();
    Frame();
    EXPECT_EQ(log.Count(EventLevelSelectPlay), 0);
    EXPECT_TRUE(Find("Scene_Select", "PlayC")->Get<BehaviorMenuButton>()->enabled);
    EXPECT_NE(capture.Text().find("No scene file for \"Scene_LevelTwo\""), std::string::npos);
    // Looking for the missing scene must not leave a file of that name behind.
    EXPECT_FALSE(std::filesystem::exists("Assets/JSONs/Scenes/Scene_LevelTwo.json"));
    events->RemoveListener(&log);
}

}  // namespace
