// The bindings of the player's actions: what keys and pads hold, rebinding with swaps, the names
// and the settings members.
#include "engine/InputBindings.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

std::string HeldActionNames(const ActionSet& set) {
    std::string names;
    for (int action = 0; action < Action::Count; ++action) {
        if (!set.test(static_cast<size_t>(action))) continue;
        if (!names.empty()) names += " ";
        names += InputBindings::ActionKey(action);
    }
    return names;
}

PadState PadWith(unsigned buttons, float lx = 0.0f, float ly = 0.0f, float lt = -1.0f, float rt = -1.0f) {
    PadState pad = PadState::Idle();
    pad.buttons = static_cast<std::uint16_t>(buttons);
    pad.SetAxis(PadAxis::LeftX, lx);
    pad.SetAxis(PadAxis::LeftY, ly);
    pad.SetAxis(PadAxis::LeftTrigger, lt);
    pad.SetAxis(PadAxis::RightTrigger, rt);
    return pad;
}

TEST(InputBindings, TheDefaultKeysHoldTheirActions) {
    const InputBindings bindings = InputBindings::Defaults();
    const struct {
        std::vector<int> keys;
        unsigned buttons;
        const char* actions;
    } cases[] = {
        {{}, 0, ""},
        {{Key::A}, 0, "MoveLeft"},
        {{Key::D, Key::W}, 0, "MoveRight Jump"},
        {{Key::Space}, 0, "Jump"},
        {{Key::S}, 0, "Grind"},
        {{}, 1u << MouseButton::Left, "Throw"},
        {{}, 1u << MouseButton::Right, ""},
        {{Key::Escape}, 0, "Pause"},
        {{Key::P, Key::M, Key::R}, 0, "Pause Mute Restart"},
        {{Key::Left, Key::Q}, 0, ""},
    };
    for (const auto& c : cases) {
        std::bitset<Key::Count> keys;
        for (int key : c.keys) keys.set(static_cast<size_t>(key));
        EXPECT_EQ(HeldActionNames(bindings.KeyboardActions(keys, c.buttons)), c.actions) << c.actions;
    }
}

// The sticks' dead zone is radial: a stick counts once its whole deflection passes 0.2, and a
// direction holds within 60 degrees of it, so a diagonal holds both of its own.
TEST(InputBindings, ThePadHoldsActionsThroughButtonsTriggersAndTheStick) {
    const InputBindings bindings = InputBindings::Defaults();
    const struct {
        const char* what;
        PadState pad;
        const char* actions;
    } cases[] = {
        {"at rest", PadWith(0), ""},
        {"not connected", [] { PadState p = PadWith(1u << PadButton::South); p.connected = false; return p; }(), ""},
        {"south", PadWith(1u << PadButton::South), "Jump"},
        {"west", PadWith(1u << PadButton::West), "Throw"},
        {"start and back", PadWith((1u << PadButton::Start) | (1u << PadButton::Back)), "Pause Restart"},
        {"d-pad left", PadWith(1u << PadButton::DpadLeft), "MoveLeft"},
        {"d-pad down", PadWith(1u << PadButton::DpadDown), "Grind"},
        {"left shoulder", PadWith(1u << PadButton::LeftShoulder), "Grind"},
        {"east goes back in menus only", PadWith(1u << PadButton::East), ""},
        {"right trigger past half", PadWith(0, 0, 0, -1, 0.2f), "Throw"},
        {"right trigger touched", PadWith(0, 0, 0, -1, -0.3f), ""},
        {"left trigger", PadWith(0, 0, 0, 1, -1), ""},
        {"stick inside the dead zone", PadWith(0, -0.19f, 0), ""},
        {"stick just past it", PadWith(0, -0.21f, 0), "MoveLeft"},
        {"stick right", PadWith(0, 1, 0), "MoveRight"},
        {"stick down", PadWith(0, 0, 0.8f), "Grind"},
        {"stick up is no action", PadWith(0, 0, -1), ""},
        {"diagonal past the zone only together", PadWith(0, 0.15f, 0.15f), "MoveRight Grind"},
        {"mostly right, a little down", PadWith(0, 0.9f, 0.3f), "MoveRight"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeldActionNames(bindings.PadActions(c.pad)), c.actions) << c.what;
    }
    InputBindings wide = bindings;
    wide.deadZone = 0.5f;
    EXPECT_EQ(HeldActionNames(wide.PadActions(PadWith(0, -0.45f, 0))), "");
}

TEST(InputBindings, RebindingSwapsWithTheActionThatHadTheKey) {
    const struct {
        const char* what;
        int action;
        int code;
        const char* jump;
        const char* grind;
        const char* restart;
    } cases[] = {
        {"a free key replaces the first", Action::Jump, Key::Up, "Up / Space", "S", "R"},
        {"a taken key swaps", Action::Jump, Key::S, "S / Space", "W", "R"},
        {"the second key moves to the front", Action::Jump, Key::Space, "Space / W", "S", "R"},
        {"the same key changes nothing", Action::Grind, Key::S, "W / Space", "S", "R"},
        {"a second key of another action swaps too", Action::Restart, Key::Space, "W / R", "S", "Space"},
        {"not a key", Action::Grind, 9999, "W / Space", "S", "R"},
    };
    for (const auto& c : cases) {
        InputBindings bindings = InputBindings::Defaults();
        bindings.BindKey(c.action, c.code);
        EXPECT_EQ(bindings.KeyText(Action::Jump), c.jump) << c.what;
        EXPECT_EQ(bindings.KeyText(Action::Grind), c.grind) << c.what;
        EXPECT_EQ(bindings.KeyText(Action::Restart), c.restart) << c.what;
    }
    // An action with nothing bound takes the key and the other loses it.
    InputBindings bindings = InputBindings::Defaults();
    bindings.BindPad(Action::Mute, PadButton::South);
    EXPECT_EQ(bindings.PadText(Action::Mute), "A");
    EXPECT_EQ(bindings.PadText(Action::Jump), "-");
    bindings.BindPad(Action::Jump, PadButton::North);
    bindings.BindPad(Action::Jump, PadButton::South);
    EXPECT_EQ(bindings.PadText(Action::Jump), "A");
    EXPECT_EQ(bindings.PadText(Action::Mute), "Y");
}

TEST(InputBindings, EveryNameReadsBackAsItsCode) {
    int keys = 0;
    for (int code = 0; code < MouseBindingBase + MouseButton::Count; ++code) {
        const std::string name = InputBindings::KeyName(code);
        if (name.empty()) continue;
        ++keys;
        EXPECT_EQ(InputBindings::KeyFromName(name), code) << name;
    }
    EXPECT_GT(keys, 100);
    for (int code = 0; code < PadInput::Count; ++code) {
        EXPECT_EQ(InputBindings::PadFromName(InputBindings::PadName(code)), code) << code;
    }
    EXPECT_EQ(InputBindings::KeyName(Key::Space), "Space");
    EXPECT_EQ(InputBindings::KeyName(MouseBindingBase + MouseButton::Left), "Left Mouse");
    EXPECT_EQ(InputBindings::KeyName(300), "F11");
    EXPECT_EQ(InputBindings::KeyFromName("Jump"), -1);
    EXPECT_EQ(InputBindings::PadFromName("Select"), -1);
}

JsonDocument ParseBindingsJson(const char* text) {
    JsonDocument document;
    document.Parse(text);
    return document;
}

TEST(InputBindings, SettingsWrittenReadBackTheSameAndOldOnesKeepTheDefaults) {
    InputBindings changed = InputBindings::Defaults();
    changed.BindKey(Action::Jump, Key::Up);
    changed.BindPad(Action::Mute, PadButton::North);
    changed.deadZone = 0.35f;
    JsonDocument document = ParseBindingsJson(R"({"Name": "Stats_Config", "MusicVolume": 0.5})");
    changed.Write(document, document.GetAllocator());
    changed.Write(document, document.GetAllocator());  // a second save replaces, never doubles
    EXPECT_EQ(document.MemberCount(), 5u);
    InputBindings read = InputBindings::Defaults();
    read.Read(document);
    EXPECT_EQ(read, changed);

    InputBindings old = InputBindings::Defaults();
    TraceCapture trace;
    old.Read(ParseBindingsJson(R"({"Name": "Stats_Config", "MusicVolume": 0.5, "Fullscreen": false})"));
    EXPECT_EQ(old, InputBindings::Defaults());
    EXPECT_EQ(trace.Text(), "");
}

TEST(InputBindings, BadSettingsGetATraceLineAndTheDefault) {
    const struct {
        const char* json;
        const char* line;
    } cases[] = {
        {R"({"KeyBindings": 3})", "\"KeyBindings\" in Stats_Config is not an object"},
        {R"({"KeyBindings": {"Jump": "W"}})", "\"KeyBindings\" \"Jump\" in Stats_Config is not a list"},
        {R"({"KeyBindings": {"Jump": ["Hyper"]}})", "\"KeyBindings\" \"Jump\" in Stats_Config is not a list"},
        {R"({"KeyBindings": {"Jump": ["W", "W"]}})", "\"KeyBindings\" \"Jump\" in Stats_Config is not a list"},
        {R"({"KeyBindings": {"Jump": [87]}})", "\"KeyBindings\" \"Jump\" in Stats_Config is not a list"},
        {R"({"PadBindings": {"Jump": ["Space"]}})", "\"PadBindings\" \"Jump\" in Stats_Config is not a list"},
        {R"({"PadDeadZone": 1.5})", "\"PadDeadZone\" in Stats_Config is not a number from 0 to 0.9"},
        {R"({"PadDeadZone": "wide"})", "\"PadDeadZone\" in Stats_Config is not a number from 0 to 0.9"},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        InputBindings read = InputBindings::Defaults();
        read.Read(ParseBindingsJson(c.json));
        EXPECT_EQ(read, InputBindings::Defaults()) << c.json;
        EXPECT_NE(trace.Text().find("InputBindings | ERROR | Read | "), std::string::npos) << c.json;
        EXPECT_NE(trace.Text().find(c.line), std::string::npos) << c.json << "\n" << trace.Text();
    }
    // One bad action leaves the good ones read.
    TraceCapture trace;
    InputBindings read = InputBindings::Defaults();
    read.Read(ParseBindingsJson(R"({"KeyBindings": {"Jump": ["Up"], "Grind": ["Nope"]}})"));
    EXPECT_EQ(read.KeyText(Action::Jump), "Up");
    EXPECT_EQ(read.KeyText(Action::Grind), "S");
}

}  // namespace
