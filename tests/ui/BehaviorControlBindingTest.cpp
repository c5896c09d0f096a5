/*
 * Checks how an action's bindings become text on a sign, and how a clickable cell listens for a
 * new key and binds it. The sign tests start a scene with one object and compare its sprite's text
 * as the bindings and the pad change. The cell tests place two buttons 300 units apart, click one
 * and then feed it a key or a mouse button. Input and binding changes reach the widgets only
 * through Frame(), so one runs before a result is read.
 */
#include "ui/BehaviorControlBinding.h"

#include "UiWorld.h"
#include "engine/Input.h"
#include "graphics/Sprite.h"

namespace {

using namespace ui_world;

// A hint sign reads the binding of its action, on the pad while one is connected.
class BindingSignTest : public UiWorld {
protected:
    // The members are spliced straight into the widget's JSON object, so they must be key and
    // value pairs without outer braces.
    Sprite* Sign(const std::string& members) {
        WriteDocument("Sign", R"({"Name": "Sign", "Transform": {}, "Sprite": {}, "BehaviorControlBinding": {)" + members +
                                  "}}");
        WriteScene("Scene_Sign", {"Sign"});
        Start("Scene_Sign");
        return Find("Scene_Sign", "Sign")->Get<Sprite>();
    }
};

TEST_F(BindingSignTest, ASignShowsTheCurrentBindingAndFollowsARebinding) {
    Sprite* sign = Sign(R"("Action": "Jump", "Device": "Either", "Format": "%s TO JUMP")");
    ASSERT_NE(sign, nullptr);
    Frame();
    EXPECT_EQ(sign->text, "W / SPACE TO JUMP");
    // Binding a key replaces the first of the action's two keys: W gives way to Up, and Space
    // stays second.
    input->bindings.BindKey(Action::Jump, Key::Up);
    Frame();
    EXPECT_EQ(sign->text, "UP / SPACE TO JUMP");
    // An idle pad counts as connected although nothing is held on it, which turns "Either" to the
    // pad's text. The default PadState further down counts as no pad and brings the keys back.
    mouse->pads[0] = PadState::Idle();
    Frame();
    EXPECT_EQ(sign->text, "A TO JUMP");
    mouse->pads[0] = PadState{};
    Frame();
    EXPECT_EQ(sign->text, "UP / SPACE TO JUMP");
}

TEST_F(BindingSignTest, EachDeviceAndActionReadsItsOwnBindings) {
    const InputBindings bindings = InputBindings::Defaults();
    // A fixed device ignores padConnected: Keys still gives LEFT MOUSE with a pad connected, and
    // Pad gives X / RT without one. Only EitherDevice follows the flag. An action with no binding
    // on the device reads "-".
    const struct {
        int action, device;
        bool padConnected;
        const char* text;
    } cases[] = {
        {Action::Throw, BehaviorControlBinding::Keys, true, "LEFT MOUSE"},
        {Action::Throw, BehaviorControlBinding::Pad, false, "X / RT"},
        {Action::Grind, BehaviorControlBinding::EitherDevice, false, "S"},
        {Action::Grind, BehaviorControlBinding::EitherDevice, true, "LB / LEFT STICK DOWN / D-PAD DOWN"},
        {Action::Mute, BehaviorControlBinding::Pad, true, "-"},
        {Action::Restart, BehaviorControlBinding::Keys, false, "R"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BehaviorControlBinding::BindingText(bindings, c.action, c.device, c.padConnected), c.text) << c.text;
    }
    EXPECT_EQ(BehaviorControlBinding::ActionFromName("Restart"), Action::Restart);
    EXPECT_EQ(BehaviorControlBinding::ActionFromName("Dance"), -1);
}

// A clickable binding listens after a click; only one listens at a time, and Escape gives up.
class BindingCellTest : public UiWorld {
protected:
    BehaviorControlBinding* jump = nullptr;
    BehaviorControlBinding* grind = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        WriteButton("JumpCell", 0.0f, 0.0f, R"("BehaviorControlBinding": {"Action": "Jump"})");
        WriteButton("GrindCell", 0.0f, 300.0f, R"("BehaviorControlBinding": {"Action": "Grind"})");
        WriteScene("Scene_Cells", {"JumpCell", "GrindCell"});
        Start("Scene_Cells");
        jump = Find("Scene_Cells", "JumpCell")->Get<BehaviorControlBinding>();
        grind = Find("Scene_Cells", "GrindCell")->Get<BehaviorControlBinding>();
    }
    // The cursor gets a frame on the cell before the press, and the release gets one too, so the
    // click has run its course on return.
    void ClickAt(float y) {
        MouseAtWorld(0.0f, y);
        Frame();
        Press();
        Frame();
        Release();
        Frame();
    }
    void TapKey(int key) {
        mouse->edges.RecordKey(key, GLFW_PRESS);
        Frame();
        mouse->edges.RecordKey(key, GLFW_RELEASE);
        Frame();
    }
};

TEST_F(BindingCellTest, OneCellListensAtATimeAndEscapeGivesUp) {
    ClickAt(0.0f);
    EXPECT_TRUE(jump->listening);
    EXPECT_EQ(jump->text, "PRESS A KEY");
    // This click lands on the other cell, so it moves the listening there and is not taken as
    // Jump's new binding.
    ClickAt(300.0f);
    EXPECT_FALSE(jump->listening);
    EXPECT_TRUE(grind->listening);
    TapKey(Key::Escape);
    EXPECT_FALSE(grind->listening);
    EXPECT_EQ(input->bindings, InputBindings::Defaults());
    EXPECT_EQ(grind->text, "S");
    ClickAt(0.0f);
    TapKey(Key::Q);
    EXPECT_FALSE(jump->listening);
    EXPECT_EQ(jump->text, "Q / SPACE");
    // The bindings keep mixed case; the cell shows the same text in capitals.
    EXPECT_EQ(input->bindings.KeyText(Action::Jump), "Q / Space");
    // Clicked again while listening, the cell takes the mouse button itself.
    ClickAt(0.0f);
    ClickAt(0.0f);
    EXPECT_EQ(input->bindings.KeyText(Action::Jump), "Left Mouse / Space");
    // Left Mouse belonged to Throw, so the two actions swap: Jump gives up Q and Throw receives
    // it.
    EXPECT_EQ(input->bindings.KeyText(Action::Throw), "Q");
}

}  // namespace
