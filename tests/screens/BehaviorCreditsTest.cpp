/*
 * Runs a small credits scene frame by frame and checks how its items rise, how the last one stops
 * and brings the menu, and which keys and pad buttons leave early. The fixture writes the scenes
 * and opens the credits before each test; a test then feeds input, steps frames, and reads an
 * item's height or the names of the loaded scenes. A frame is a thirtieth of a second, so the
 * frame counts stand for the delays.
 */
#include "screens/BehaviorCreditsScroll.h"

#include "objects/Transform.h"
#include "ui/BehaviorUI.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

class CreditsTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        camera.scale = 1.5f;
        WriteDocument("Line", R"({"Name": "Line", "Transform": {"Translation": [0, -300, 0]}, "BehaviorUI": {},
            "BehaviorCreditsScroll": {}})");
        WriteDocument("Last", R"({"Name": "Last", "Transform": {"Translation": [0, -3, 0]}, "BehaviorUI": {},
            "BehaviorCreditsScroll": {"IsLast": true}})");
        WriteDocument("Exit", R"({"Name": "Exit", "BehaviorCreditsExit": {}})");
        WriteScene("Scene_Credits", {"Line", "Last", "Exit"});
        WriteScene("Scene_MainMenu", {});
        dt = 1.0f / 30.0f;  // one unit a frame at the base speed
        Start("Scene_Credits");
    }
    // The item must still be in the credits scene when this is called.
    float Y(const char* name) { return Find("Scene_Credits", name)->Get<Transform>()->translation.y; }
};

TEST_F(CreditsTest, ItemsRiseAndHoldingTheButtonScrollsTenTimesAsFast) {
    Frame();
    const float start = Y("Line");
    Frame();
    EXPECT_NEAR(Y("Line") - start, 1.0f, 1e-3f);
    Press();
    Frame();  // the press arrives: not held yet
    Frame();  // held; the anchoring places the item a frame later
    const float held = Y("Line");
    Frame();
    EXPECT_NEAR(Y("Line") - held, 10.0f, 1e-3f);
}

TEST_F(CreditsTest, TheLastItemStopsAtTheMiddleThenTheMenuFollows) {
    // 3 units at one a frame: the last item reaches 0 after three frames, then waits 5 s.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_GE(Y("Last"), 0.0f);
    const float stopped = Y("Last");
    // The 5 s are 150 frames. After 4 + 145 frames the credits are still up, and six more carry
    // the wait past its end.
    for (int i = 0; i < 145; ++i) Frame();
    EXPECT_FLOAT_EQ(Y("Last"), stopped);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_Credits"});
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_MainMenu"});
}

TEST_F(CreditsTest, HoldingTheButtonShortensTheFinalPauseToHalfASecond) {
    for (int i = 0; i < 4; ++i) Frame();
    Press();
    Frame();
    // 16 / 30 is 0.53 s, against the 150 frames the pause takes without the button.
    for (int i = 0; i < 16; ++i) Frame();  // just over 0.5 s held
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_MainMenu"});
}

TEST_F(CreditsTest, EscapeOrSpaceLeaveForTheMenu) {
    for (int key : {GLFW_KEY_ESCAPE, GLFW_KEY_SPACE}) {
        // SetUp has opened the credits for the first key; the second needs them opened again,
        // since the menu took their place.
        if (!scenes->FindScene("Scene_Credits")) Start("Scene_Credits");
        input->OnKeyAction(key, GLFW_PRESS);
        Frame();
        EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_MainMenu"}) << key;
        scenes->DiscardScene("Scene_MainMenu");
    }
}

TEST_F(CreditsTest, APadsEastOrSouthLeavesForTheMenu) {
    struct Case {
        int button;
        bool connected;
        bool leaves;
    };
    const Case cases[] = {{PadButton::East, true, true}, {PadButton::South, true, true}, {PadButton::North, true, false},
                          {PadButton::East, false, false}};
    for (const Case& c : cases) {
        if (!scenes->FindScene("Scene_Credits")) Start("Scene_Credits");
        mouse->pads[0] = PadState::Idle();
        mouse->pads[0].connected = c.connected;
        // A frame with the pad idle comes first, so the button goes down between two frames
        // instead of being held from the start.
        Frame();
        mouse->pads[0].buttons = static_cast<std::uint16_t>(1u << c.button);
        Frame();
        Frame();
        EXPECT_EQ(SceneNames(), std::vector<std::string>{c.leaves ? "Scene_MainMenu" : "Scene_Credits"}) << c.button;
        // North and the unplugged pad leave the credits loaded, the other cases the menu. Whatever
        // is there is discarded, so the next case starts with fresh credits.
        mouse->pads[0] = PadState{};
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
    }
}

}  // namespace
