/*
 * Drives the menus' keyboard and pad focus across whole screens and checks where it lands, when it
 * shows and what it presses. A test writes a screen, runs one Frame so the focus settles on its
 * first button, then sends input and reads the focus, the sprites' frames or the scene stack. The
 * input helpers only record keys or pad state, and a Frame must follow before the widgets react.
 * Mouse and focus take turns: using the mouse hides the focus, and the next key or pad input first
 * shows it again.
 */
#include "ui/MenuFocus.h"

#include <map>

#include "UiWorld.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorMenuButton.h"
#include "ui/BehaviorSlider.h"
#include "ui/BehaviorToggleButton.h"

namespace {

using namespace ui_world;

// A screen of 200 x 100 buttons: A on top, B C D side by side below it, E at the bottom.
//        A
//    B   C   D
//        E
struct Placed {
    const char* name;
    float x, y;
};
// Positions are centres and y grows upwards, so A at 200 is the top row and E at -200 the bottom
// one.
constexpr Placed kCross[] = {{"A", 0.0f, 200.0f}, {"B", -300.0f, 0.0f}, {"C", 0.0f, 0.0f}, {"D", 300.0f, 0.0f}, {"E", 0.0f, -200.0f}};

class MenuFocusTest : public UiWorld {
protected:
    // The scene that Open writes and the lookups below search. A test that opens several screens
    // changes it before each Open.
    std::string screen = "Scene_Screen";

    // Empty scenes for the buttons to lead to; without a file a change of scene would leave the
    // stack as it was.
    void SetUp() override {
        UiWorld::SetUp();
        for (const char* name : {"Scene_MainMenu", "Scene_Credits", "Scene_OptionsMenu", "Scene_Tutorial", "Scene_PauseMenu",
                                 "Scene_LevelSelect", "Scene_QuitConfirmation"})
            WriteScene(name, {});
    }

    // Writes the buttons (each with the given widget member, or one that does nothing) into
    // `screen` and starts it.
    void Open(const std::vector<Placed>& placed, const std::map<std::string, std::string>& members = {}) {
        // The names are collected as the buttons are written, because the scene file has to list
        // them all before Start.
        std::vector<std::string> names;
        for (const Placed& p : placed) {
            const auto member = members.find(p.name);
            WriteButton(p.name, p.x, p.y,
                        member != members.end() ? member->second
                                                : R"("BehaviorMenuButton": {"ButtonName": "Nothing", "ScaleOnHover": false})");
            names.push_back(p.name);
        }
        WriteScene(screen, names);
        Start(screen);
    }
    void Open() { Open(std::vector<Placed>(std::begin(kCross), std::end(kCross))); }

    // Only records the press. It takes effect in the next Frame, and the key counts as held until
    // Up is recorded and another Frame has run.
    void Down(int key) { mouse->edges.RecordKey(key, GLFW_PRESS); }
    void Up(int key) { mouse->edges.RecordKey(key, GLFW_RELEASE); }
    // Pressed for one tick, let go in the next.
    void Tap(int key) {
        Down(key);
        Frame();
        Up(key);
        Frame();
    }

    // Null when the button is not on the current screen, or when that screen is no longer there.
    BehaviorButton* ButtonOf(const std::string& name) const {
        GameObject* object = Find(screen, name);
        return object ? object->Get<BehaviorButton>() : nullptr;
    }
    // The button the shown focus is on, "" while it is hidden.
    std::string Focused() const {
        // Names are joined with "+", so two focused buttons would give something like "A+C" and
        // fail the comparison instead of hiding behind the first. The screen must still be open
        // when this is called.
        std::string found;
        for (const GameObject* object : scenes->FindScene(screen)->objects) {
            const auto* button = object->Get<BehaviorButton>();
            if (button && button->focused && button->focusShown) found += (found.empty() ? "" : "+") + object->name;
        }
        return found;
    }
    int FrameOf(const std::string& name) const { return Find(screen, name)->Get<Sprite>()->frameIndex; }
};

TEST_F(MenuFocusTest, KeysWalkTheLayoutRowByRowAndWrap) {
    Open();
    Frame();
    EXPECT_EQ(Focused(), "A") << "the focus starts on the first button of the layout";
    struct Step {
        int key;
        const char* focused;
    };
    // Each step starts where the one before it ended. Down from A skips to C because it is
    // straight below, nearer than B or D. Right from D, the end of the row, comes round to B, and
    // Down from E, the last row, comes round to A. W, A, S and D act as the arrow keys do.
    const Step steps[] = {
        {Key::Down, "C"},   // the nearest below
        {Key::Right, "D"},  {Key::Right, "B"},  // along the row, round its end
        {Key::Left, "D"},   {Key::Down, "E"},   {Key::Down, "A"},  // round the bottom
        {Key::Up, "E"},     {Key::W, "C"},      {Key::A, "B"},     {Key::S, "E"},
        {Key::D, "E"},      // alone in its row: nowhere to go
        {Key::Up, "C"},     // from the middle
    };
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(Focused(), s.focused) << "after key " << s.key;
    }
    // The focused button wears the hover frame; the others rest.
    for (const Placed& p : kCross) EXPECT_EQ(FrameOf(p.name), std::string(p.name) == "C" ? 1 : 0) << p.name;
}

TEST_F(MenuFocusTest, TheFocusStartsOnTheMarkedButtonOrTheChosenLevel) {
    const std::string plain = R"("BehaviorButton": {"Play Sound": false}, )";
    // The mark belongs to the BehaviorButton member, so it is written together with whichever
    // widget the button carries.
    const std::string marked = R"("BehaviorButton": {"Play Sound": false, "Default Focus": true}, )";
    const std::string nothing = R"("BehaviorPauseButton": {"ButtonName": "Nothing"})";
    const std::string level = R"("BehaviorMenuButton": {"ButtonName": "SelectLevel", "NextSceneName": ")";
    struct Case {
        const char* what;
        std::map<std::string, std::string> bodies;  // by button, besides the plain ones
        const char* focused;
    };
    // Without a mark or a level the first button of the layout wins. No level is chosen here, and
    // the button for Scene_Tutorial takes the focus although A, for another level, comes first. A
    // marked button in turn wins over the level's button.
    const Case cases[] = {
        {"nothing marked", {}, "A"},
        {"a marked button", {{"D", marked + nothing}}, "D"},
        {"the chosen level", {{"A", plain + level + R"(Scene_LevelOne"})"}, {"E", plain + level + R"(Scene_Tutorial"})"}}, "E"},
        {"the mark before the level", {{"C", marked + nothing}, {"E", plain + level + R"(Scene_Tutorial"})"}}, "C"},
    };
    for (const Case& c : cases) {
        screen = Unique("Scene_Marks");
        std::vector<std::string> names;
        std::string expected;
        for (const Placed& p : kCross) {
            // Objects are renamed for each case, so the expected focus has to be the generated
            // name and not the letter in the table.
            const std::string object = Unique(p.name);
            const auto body = c.bodies.find(p.name);
            // Written out in full here because each body brings its own BehaviorButton member,
            // with or without the mark.
            WriteDocument(object, "{\"Name\": \"" + object + "\", \"Transform\": {\"Translation\": [" + std::to_string(p.x) +
                                      ", " + std::to_string(p.y) + ", 0], \"Scale\": [200, 100]}, \"Sprite\": {}, "
                                      "\"Collider\": {\"Collider Type\": 3, \"Width\": 200, \"Height\": 100}, " +
                                      (body != c.bodies.end() ? body->second : plain + nothing) + "}");
            names.push_back(object);
            if (std::string(p.name) == c.focused) expected = object;
        }
        WriteScene(screen, names);
        Start(screen);
        Frame();
        EXPECT_EQ(Focused(), expected) << c.what;
        scenes->DiscardScene(screen);
    }
}

TEST_F(MenuFocusTest, EnterOrSpacePressesTheFocusedButtonAsAClickWould) {
    for (int key : {Key::Enter, Key::Space}) {
        screen = Unique("Scene_Keys");
        // Stay is on top and gets the starting focus, so Leave can only be pressed after the focus
        // has moved to it.
        Open({{"Stay", 0.0f, 200.0f}, {"Leave", 0.0f, 0.0f}},
             {{"Leave", R"("BehaviorMenuButton": {"ButtonName": "Credits", "NextSceneName": "Scene_Credits"})"}});
        Frame();
        // Tap also lets go of the Down key before the pressing key is recorded, so the two do not
        // overlap.
        Tap(Key::Down);
        Down(key);
        Frame();
        EXPECT_TRUE(ButtonOf("Leave")->pressed) << "pressed in the tick of the key";
        EXPECT_EQ(SceneNames(), std::vector<std::string>{screen}) << "acts in the tick after, as after a click";
        Up(key);
        Frame();
        EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_Credits"}) << "key " << key;
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
    }
}

TEST_F(MenuFocusTest, EscapePressesTheWayBackWhenItIsLetGo) {
    const std::string pause = R"("BehaviorPauseButton": {"ButtonName": ")";
    const std::string menu = R"("BehaviorMenuButton": {"ButtonName": ")";
    struct Case {
        const char* base;     // the scene under the screen, paused; "" for none
        const char* overlay;  // the screen with the way back
        std::string back;     // the way back's widget
        std::vector<std::string> after;
    };
    // PreviousMenu and Resume uncover the scene below. Menu replaces the screen by the main menu,
    // and NoConfirmation puts the pause menu in place of the question while the level stays
    // underneath.
    const Case cases[] = {
        {"Scene_MainMenu", "Scene_OptionsMenu", menu + R"(PreviousMenu"})", {"Scene_MainMenu"}},
        {"", "Scene_LevelSelect", menu + R"(Menu", "NextSceneName": "Scene_MainMenu"})", {"Scene_MainMenu"}},
        {"Scene_Tutorial", "Scene_PauseMenu", pause + R"(Resume"})", {"Scene_Tutorial"}},
        {"Scene_Tutorial", "Scene_QuitConfirmation", pause + R"(NoConfirmation", "NextSceneName": "Scene_PauseMenu"})",
         {"Scene_Tutorial", "Scene_PauseMenu"}},
        // No way back on this screen: Escape changes nothing.
        {"", "Scene_LevelSelect", menu + R"(Credits", "NextSceneName": "Scene_Credits"})", {"Scene_LevelSelect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        // Looks at the first character, so an empty name means that there is no scene below.
        if (*c.base) {
            Start(c.base);
            // The scene below is paused before the screen opens over it, as it would be under a
            // real overlay.
            scenes->PauseScene(c.base);
        }
        screen = c.overlay;
        // Placed stores only a pointer to the name, so these strings need to outlive the call to
        // Open.
        const std::string first = Unique("First"), back = Unique("Back");
        // The way back need not have the focus.
        Open({{first.c_str(), 0.0f, 200.0f}, {back.c_str(), 0.0f, 0.0f}}, {{back, c.back}});
        Frame();
        ASSERT_EQ(Focused(), first);
        Down(Key::Escape);
        // Two frames with Escape held would be enough for a press to act, so an unchanged stack
        // shows that it waits for the release.
        Frame();
        Frame();
        EXPECT_EQ(SceneNames().back(), c.overlay) << "nothing on the press";
        Up(Key::Escape);
        // Two frames again: the button is pressed in one and acts in the next, as with Enter.
        Frame();
        Frame();
        EXPECT_EQ(SceneNames(), c.after);
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
    }
}

TEST_F(MenuFocusTest, LeftAndRightStepAFocusedSliderAndFlipAFocusedToggle) {
    struct Case {
        float volume;  // the music group's volume as the screen opens
        std::vector<std::pair<int, float>> steps;
    };
    // A key moves the bar to the next multiple of 0.05 in its direction, not by a fixed 0.05. From
    // 0.52 Left gives 0.5 and then 0.45. A value already on a step, such as 0.35, moves a whole
    // step. Both ends hold: 0.97 goes to 1 and stays there, and 0.02 goes to 0 and stays there.
    const Case cases[] = {
        {0.52f, {{Key::Left, 0.5f}, {Key::Left, 0.45f}, {Key::Right, 0.5f}, {Key::D, 0.55f}, {Key::A, 0.5f}}},
        {0.35f, {{Key::Right, 0.4f}, {Key::Left, 0.35f}, {Key::Left, 0.3f}}},
        {0.97f, {{Key::Right, 1.0f}, {Key::Right, 1.0f}, {Key::Left, 0.95f}}},
        {0.02f, {{Key::Left, 0.0f}, {Key::Left, 0.0f}, {Key::Right, 0.05f}}},
    };
    for (const Case& c : cases) {
        screen = Unique("Scene_Options");
        // The volume is set before the screen opens, because the bar takes its starting value from
        // it.
        volumes->volumes[2] = c.volume;
        Options().flashing = true;
        const std::string bar = Unique("Bar"), toggle = Unique("Flashing");
        Open({{bar.c_str(), 0.0f, 200.0f}, {toggle.c_str(), 0.0f, 0.0f}},
             {{bar, R"("BehaviorSlider": {"Source": 2})"},
              {toggle, R"("BehaviorToggleButton": {"Type": "Flashing", "ToggleNum": 2})"}});
        Frame();
        auto* slider = Find(screen, bar)->Get<BehaviorSlider>();
        EXPECT_NE(Find(screen, bar)->Get<Sprite>()->color.w, 0.0f) << "the focused bar is tinted as hovered";
        for (const auto& [key, expected] : c.steps) {
            Tap(key);
            EXPECT_NEAR(slider->percentage, expected, 1e-6f) << "from " << c.volume << ", key " << key;
            // The bar's value and the volume it controls have to move together.
            EXPECT_NEAR(volumes->volumes[2], expected, 1e-6f);
        }
        const Transform* box = Find(screen, toggle)->Get<Transform>();
        // Measured while the bar still has the focus, so it is the toggle's size at rest.
        const float resting = box->scale.x;
        Tap(Key::Down);
        EXPECT_EQ(Find(screen, bar)->Get<Sprite>()->color.w, 0.0f);
        EXPECT_FLOAT_EQ(box->scale.x, resting * BehaviorToggleButton::HoverGrowth) << "the focused toggle grows as when hovered";
        const float before = slider->percentage;
        // Left and Right have no direction on a toggle: either one flips it, just as Enter does.
        for (int key : {Key::Right, Key::Left, Key::Enter}) {
            const bool was = Options().flashing;
            Tap(key);
            EXPECT_NE(Options().flashing, was) << "key " << key;
            // The frame follows the option: 1 while flashing is on and 0 while it is off.
            EXPECT_EQ(Find(screen, toggle)->Get<Sprite>()->frameIndex, Options().flashing ? 1 : 0);
        }
        EXPECT_EQ(slider->percentage, before) << "the keys on the toggle leave the bar alone";
        scenes->DiscardScene(screen);
    }
}

TEST_F(MenuFocusTest, AHeldDirectionRepeatsAfterADelay) {
    // Starting at 0 makes the value a plain count of steps and leaves room above for the repeats.
    volumes->volumes[2] = 0.0f;
    const std::string bar = "Bar";
    Open({{"Bar", 0.0f, 0.0f}}, {{bar, R"("BehaviorSlider": {"Source": 2})"}});
    Frame();
    auto* slider = Find(screen, bar)->Get<BehaviorSlider>();
    const float step = 1.0f / static_cast<float>(BehaviorSlider::keySteps);
    Down(Key::Right);
    Frame();
    EXPECT_NEAR(slider->percentage, step, 1e-6f) << "the press itself";
    // Held: the first repeat comes after the delay, the next ones at their own pace.
    int ticks = 0;
    const int repeats = 3;
    // Stops one tick short of the delay, the last moment at which nothing may have repeated yet.
    for (; ticks < MenuFocus::RepeatDelay - 1; ++ticks) Frame();
    EXPECT_NEAR(slider->percentage, step, 1e-6f) << "no repeat before the delay";
    // Carries on with the same tick count. Repeats fall at RepeatDelay and at one and two times
    // RepeatEvery after it, which makes three; with the press itself the bar stands at four steps.
    for (; ticks < MenuFocus::RepeatDelay + (repeats - 1) * MenuFocus::RepeatEvery; ++ticks) Frame();
    EXPECT_NEAR(slider->percentage, step * (1 + repeats), 1e-6f);
    Up(Key::Right);
    // Long enough for three more repeats, had the release not ended them.
    for (int i = 0; i < 3 * MenuFocus::RepeatEvery; ++i) Frame();
    EXPECT_NEAR(slider->percentage, step * (1 + repeats), 1e-6f) << "let go, it stops";
}

TEST_F(MenuFocusTest, TheMouseTakesTheFocusBackUntilTheNextKey) {
    Open({{"A", 0.0f, 200.0f}, {"C", 0.0f, 0.0f}, {"E", 0.0f, -200.0f}},
         {{"E", R"("BehaviorMenuButton": {"ButtonName": "Credits", "NextSceneName": "Scene_Credits"})"}});
    Frame();
    ASSERT_EQ(Focused(), "A");
    // Moving the mouse onto C hides the focus: C is drawn hovered, A rests.
    MouseAtWorld(0.0f, 0.0f);
    Frame();
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(FrameOf("A"), 0);
    EXPECT_EQ(FrameOf("C"), 1);
    // The first key brings the focus back where the cursor is; the next one moves it, and the
    // button under the resting cursor no longer looks hovered.
    Tap(Key::Down);
    // This key only showed the focus again. Had it moved as well, E would have the focus here.
    EXPECT_EQ(Focused(), "C");
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "E");
    EXPECT_EQ(FrameOf("C"), 0);
    EXPECT_EQ(FrameOf("E"), 1);
    // A press of the mouse button hides it as well, without a move; Enter then only shows it
    // again and presses nothing.
    Press();
    Frame();
    Release();
    Frame();
    EXPECT_EQ(Focused(), "");
    // Off every button, so the focus has no cursor to go to and must return to E, where it was
    // last.
    MouseAtWorld(500.0f, 0.0f);
    Frame();
    Tap(Key::Enter);
    EXPECT_EQ(Focused(), "E");
    // An extra frame, since a button acts one tick after it is pressed; a press by the first Enter
    // would have changed the scene by now.
    Frame();
    EXPECT_EQ(SceneNames(), std::vector<std::string>{screen});
    Tap(Key::Enter);
    Frame();
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_Credits"});
}

TEST_F(MenuFocusTest, AScreensOwnKeysStayItsWhileTheFocusHasNoUseForThem) {
    Open();
    Frame();
    // The focus is shared by the scene, so any object of the screen will do to find it.
    MenuFocus* focus = MenuFocus::OfScene(*Find(screen, "A"));
    ASSERT_NE(focus, nullptr);
    // Marks keys the screen uses itself. The focus still takes them when it has a use for them,
    // and leaves them alone otherwise.
    focus->LeaveToScreen(Key::Right);
    focus->LeaveToScreen(Key::Space);
    struct Case {
        const char* what;
        std::vector<int> keys;  // tapped first
        bool hide;              // then the mouse moves
        std::vector<std::pair<int, bool>> takes;
    };
    // The rows continue from one another, so the single Down of the second row leads from A to C.
    // On A, Left is not taken either, because there is nowhere to go, while Space would press the
    // button. Once hidden, the focus gives up the two marked keys but still takes Left, Enter and
    // Down, which would bring it back.
    const Case cases[] = {
        {"alone in its row", {}, false, {{Key::Right, false}, {Key::Left, false}, {Key::Space, true}, {Key::Up, true}}},
        {"in a row of three", {Key::Down}, false, {{Key::Right, true}, {Key::Left, true}, {Key::Enter, true}}},
        {"hidden", {}, true, {{Key::Right, false}, {Key::Space, false}, {Key::Left, true}, {Key::Enter, true}, {Key::Down, true}}},
    };
    float x = 10.0f;
    for (const Case& c : cases) {
        for (int key : c.keys) Tap(key);
        // At y = 500 the cursor is above the top row, so it hides the focus without hovering a
        // button.
        if (c.hide) MouseAtWorld(x += 10.0f, 500.0f);
        input->Update(dt);  // the tick's snapshot, as the screen's own keys see it
        for (const auto& [key, taken] : c.takes) EXPECT_EQ(focus->Takes(key), taken) << c.what << ", key " << key;
        EXPECT_FALSE(focus->Takes(Key::Escape)) << "Escape is the screen's way back, never taken from it";
        EXPECT_FALSE(focus->Takes(Key::P));
        // Finishes the tick begun by the input update. Takes is thus asked in between, when the
        // keys are known but the scene has not yet reacted to them.
        scenes->Update(dt);
    }
}

// A pad's buttons held for one tick, then let go for one.
class PadFocusTest : public MenuFocusTest {
protected:
    void SetUp() override {
        MenuFocusTest::SetUp();
        // Idle means connected with nothing held, so the fixture alone causes no input.
        mouse->pads[1] = PadState::Idle();  // any slot counts
    }
    PadState& Pad() { return mouse->pads[1]; }
    void PadTap(int button) {
        // The buttons are a bit mask, one bit for each button number, so this assignment holds
        // that button and lets go of the others.
        Pad().buttons = static_cast<std::uint16_t>(1u << button);
        Frame();
        Pad().buttons = 0;
        Frame();
    }
    void StickTap(int axis, float value) {
        Pad().SetAxis(axis, value);
        Frame();
        // Back to the centre for a frame, so the next push counts as a new one and not as the same
        // one held.
        Pad().SetAxis(axis, 0.0f);
        Frame();
    }
};

TEST_F(PadFocusTest, TheDpadAndTheLeftStickWalkTheLayout) {
    Open();
    Frame();
    struct Step {
        const char* what;
        int button;  // a d-pad button, or -1 for the stick
        int axis;
        float value;
        const char* focused;
    };
    // Each step starts from the last result. Pad and stick share one focus and go round the ends
    // of a row as the keys do: D-pad right from D reaches B, and stick left from there returns to
    // D. A push of 0.8 times StickPush is too weak to move it, and D-pad left on A has nowhere to
    // go.
    const Step steps[] = {
        {"d-pad down", PadButton::DpadDown, 0, 0.0f, "C"},
        {"stick right", -1, PadAxis::LeftX, 1.0f, "D"},
        {"d-pad right", PadButton::DpadRight, 0, 0.0f, "B"},
        {"stick left", -1, PadAxis::LeftX, -0.8f, "D"},
        {"stick up (y is down)", -1, PadAxis::LeftY, -1.0f, "A"},
        {"a stick barely pushed", -1, PadAxis::LeftY, MenuFocus::StickPush * 0.8f, "A"},
        {"stick down", -1, PadAxis::LeftY, 0.9f, "C"},
        {"d-pad up", PadButton::DpadUp, 0, 0.0f, "A"},
        {"d-pad left", PadButton::DpadLeft, 0, 0.0f, "A"},
    };
    for (const Step& s : steps) {
        // A row without a button has -1 there and moves the stick instead.
        if (s.button >= 0) PadTap(s.button);
        else StickTap(s.axis, s.value);
        EXPECT_EQ(Focused(), s.focused) << s.what;
    }
    // A stick held over there repeats as a held key does.
    Pad().SetAxis(PadAxis::LeftY, 1.0f);
    Frame();
    EXPECT_EQ(Focused(), "C");
    // The delay passes exactly once, so there is one repeat and the focus goes one row on, from C
    // to E.
    for (int i = 0; i < MenuFocus::RepeatDelay; ++i) Frame();
    EXPECT_EQ(Focused(), "E");
}

TEST_F(PadFocusTest, SouthPressesTheFocusedButtonAndEastGoesBackOnItsPress) {
    const std::string leave = R"("BehaviorMenuButton": {"ButtonName": "Credits", "NextSceneName": "Scene_Credits"})";
    const std::string back = R"("BehaviorMenuButton": {"ButtonName": "Menu", "NextSceneName": "Scene_MainMenu"})";
    struct Case {
        const char* what;
        int button;
        bool connected;
        // Empty when the screen is expected to stay as it was.
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"South", PadButton::South, true, {"Scene_Credits"}},
        {"East", PadButton::East, true, {"Scene_MainMenu"}},
        {"a button of a pad that has gone", PadButton::South, false, {}},
        {"North", PadButton::North, true, {}},
    };
    for (const Case& c : cases) {
        screen = Unique("Scene_Pad");
        // Leave is on top and has the focus, so South presses it. Back never gets the focus, which
        // means that East has to find it by its action.
        Open({{"Leave", 0.0f, 200.0f}, {"Back", 0.0f, 0.0f}}, {{"Leave", leave}, {"Back", back}});
        Frame();
        // Disconnected before the button is set, so the bit is there in the pad's state but must
        // be ignored.
        Pad().connected = c.connected;
        // Held down: the press is enough.
        Pad().buttons = static_cast<std::uint16_t>(1u << c.button);
        // One frame for the press and one for the action, with the button still held. East
        // therefore differs from Escape, which waits to be let go.
        Frame();
        Frame();
        EXPECT_EQ(SceneNames(), c.after.empty() ? std::vector<std::string>{screen} : c.after) << c.what;
        // Connects the pad again and lets go of its button, so nothing carries over into the next
        // case.
        Pad() = PadState::Idle();
        Frame();
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
    }
}

TEST_F(PadFocusTest, APadBringsBackTheFocusTheMouseTook) {
    Open();
    Frame();
    PadTap(PadButton::DpadDown);
    ASSERT_EQ(Focused(), "C");
    MouseAtWorld(300.0f, 0.0f);  // onto D
    Frame();
    EXPECT_EQ(Focused(), "");
    PadTap(PadButton::DpadDown);
    EXPECT_EQ(Focused(), "D") << "back where the cursor is, not moved";
    PadTap(PadButton::DpadDown);
    // Now that the focus shows again the same button moves it, from D down to the only button in
    // the row below.
    EXPECT_EQ(Focused(), "E");
}

}  // namespace
