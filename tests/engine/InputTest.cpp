#include "engine/Input.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/ICameraView.h"
#include "engine/Engine.h"
#include "engine/IDebugOverlay.h"
#include "engine/InputQueue.h"
#include "support/PolledInputDevice.h"
#include "support/TestSupport.h"

namespace {

using FakeDevice = PolledInputDevice;

struct InputFixture : ::testing::Test {
    Input input;
    std::set<int> down;
    std::vector<std::string> log;
    void SetUp() override { input.SetDevice(std::make_unique<FakeDevice>(&down)); }
    void Press(int key) {
        down.insert(key);
        input.OnKeyAction(key, GLFW_PRESS);
    }
    void Release(int key) {
        down.erase(key);
        input.OnKeyAction(key, GLFW_RELEASE);
    }
};

TEST_F(InputFixture, HeldKeyGivesOnePressOneHeldPerFrameAndOneRelease) {
    ProbeComponent probe(&log);
    input.AddListenerEvent(&probe, GLFW_KEY_D, KeyPressed);
    input.AddListenerEvent(&probe, GLFW_KEY_D, KeyHeld);
    input.AddListenerEvent(&probe, GLFW_KEY_D, KeyReleased);
    Press(GLFW_KEY_D);
    input.Update(0.016f);  // same frame: held follows the press
    input.Update(0.016f);
    input.OnKeyAction(GLFW_KEY_D, GLFW_REPEAT);  // repeats are ignored
    input.Update(0.016f);
    Release(GLFW_KEY_D);
    // The key has left the down set, so this frame adds no held entry after the release.
    input.Update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"probe:key 68 0", "probe:key 68 2", "probe:key 68 2", "probe:key 68 2",
                                             "probe:key 68 1"}));
}

TEST_F(InputFixture, AListenerThatMayNotHearKeysGetsNoneWhileTheOtherGetsAll) {
    ProbeComponent awake(&log, "awake"), asleep(&log, "asleep");
    for (ProbeComponent* probe : {&awake, &asleep}) {
        for (int event : {KeyPressed, KeyHeld, KeyReleased}) input.AddListenerEvent(probe, GLFW_KEY_D, event);
    }
    // The filter compares addresses: asleep stays subscribed but is passed over for press, held
    // and release alike.
    input.hearsKeys = [&](const IListener& listener) { return &listener != &asleep; };
    Press(GLFW_KEY_D);
    input.Update(0.016f);
    Release(GLFW_KEY_D);
    EXPECT_EQ(log, (std::vector<std::string>{"awake:key 68 0", "awake:key 68 2", "awake:key 68 1"}));
}

TEST_F(InputFixture, DuplicateSubscriptionIsReportedAndCalledOnce) {
    ProbeComponent probe(&log);
    TraceCapture trace;
    input.AddListenerEvent(&probe, GLFW_KEY_SPACE, KeyReleased);
    input.AddListenerEvent(&probe, GLFW_KEY_SPACE, KeyReleased);
    input.AddListenerEvent(&probe, GLFW_KEY_SPACE, 7);  // not an event: ignored
    // Three calls give one report: the second is the duplicate, while the unknown event number 7
    // is dropped without a line.
    EXPECT_EQ(trace.Text(),
              "Duplicate listener ignored in Input::AddListenerEvent. Why?\t Component's Parents Name: , "
              "Key(GLFW_KEY): 32, Event: Released");
    Release(GLFW_KEY_SPACE);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(InputFixture, ListenersOfOneKeyRunInSubscriptionOrderAndRemovalStopsThem) {
    ProbeComponent a(&log, "a"), b(&log, "b");
    input.AddListenerEvent(&b, GLFW_KEY_W, KeyPressed);
    input.AddListenerEvent(&a, GLFW_KEY_W, KeyPressed);
    input.AddListenerEvent(&a, GLFW_KEY_W, KeyHeld);
    Press(GLFW_KEY_W);
    // a leaves after the press was delivered but before the frame's Update. One call clears both
    // its pressed and its held subscription, so neither the held poll nor the second press reaches
    // it.
    input.RemoveListener(&a);
    input.Update(0.016f);
    Release(GLFW_KEY_W);
    Press(GLFW_KEY_W);
    EXPECT_EQ(log, (std::vector<std::string>{"b:key 87 0", "a:key 87 0", "b:key 87 0"}));
}

TEST_F(InputFixture, ListenerRemovedByAnotherDuringDispatchIsNotCalled) {
    ProbeComponent first(&log, "first"), second(&log, "second");
    first.onCall = [&](ProbeComponent&, const std::string&) { input.RemoveListener(&second); };
    input.AddListenerEvent(&first, GLFW_KEY_S, KeyHeld);
    input.AddListenerEvent(&second, GLFW_KEY_S, KeyHeld);
    // The key goes into the set without an OnKeyAction, so the held call has to come from Update's
    // own look at the device.
    down.insert(GLFW_KEY_S);
    input.Update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"first:key 83 2"}));
}

TEST_F(InputFixture, MouseStateIsRecordedAndPreviousActionFollowsAtTheNextTick) {
    input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, GLFW_MOD_SHIFT);
    input.OnScroll(-2.0);
    EXPECT_EQ(input.mouseButton, 0);
    EXPECT_EQ(input.mouseAction, 1);
    EXPECT_EQ(input.mouseMods, GLFW_MOD_SHIFT);
    EXPECT_EQ(input.scrollY, -2.0);
    EXPECT_EQ(input.previousMouseAction, 0);  // a press happened this tick
    input.Update(0.016f);
    EXPECT_EQ(input.previousMouseAction, 1);
    EXPECT_EQ(input.scrollY, -2.0);  // it stays until overwritten
}

// What the window records reaches the game one tick at a time: a tap inside one frame is a
// press in one tick and a release in the next, in the order things happened.
TEST(InputQueueTest, EachTickTakesTheEdgesUpToASecondEdgeOfTheSameKeyOrButton) {
    struct Case {
        const char* what;
        std::vector<InputEdge> recorded;
        std::vector<std::string> ticks;  // per tick: edges as "k87+" / "b0-", then the keys down
    };
    const auto key = [](int code, bool down) { return InputEdge{InputEdge::KeyEdge, code, down, 0}; };
    const auto button = [](int code, bool down) { return InputEdge{InputEdge::ButtonEdge, code, down, 0}; };
    const Case cases[] = {
        {"a tap", {key(Key::W, true), key(Key::W, false)}, {"k87+ |87", "k87- |", "|"}},
        {"a click", {button(0, true), button(0, false)}, {"b0+ |b0", "b0- |", "|"}},
        {"two keys at once", {key(Key::D, true), key(Key::W, true)}, {"k68+ k87+ |68 87", "|68 87"}},
        {"three taps", {key(Key::W, true), key(Key::W, false), key(Key::W, true), key(Key::W, false)},
         {"k87+ |87", "k87- |", "k87+ |87", "k87- |"}},
        {"the order across keys is kept",
         {key(Key::D, true), key(Key::D, false), key(Key::W, true)},
         {"k68+ |68", "k68- k87+ |87"}},
        {"a second press without a release is not an edge", {key(Key::S, true), key(Key::S, true)}, {"k83+ |83", "|83"}},
        {"a release of a key that is up is not an edge", {key(Key::A, false)}, {"|"}},
    };
    for (const Case& c : cases) {
        InputQueue queue;
        for (const InputEdge& edge : c.recorded) {
            if (edge.kind == InputEdge::KeyEdge) queue.RecordKey(edge.code, edge.down ? ActionPress : ActionRelease);
            else queue.RecordButton(edge.code, edge.down ? ActionPress : ActionRelease, 0);
        }
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            InputSnapshot tick;
            queue.TakeTick(tick);
            std::string text;
            for (const InputEdge& edge : tick.edges)
                text += std::string(edge.kind == InputEdge::KeyEdge ? "k" : "b") + std::to_string(edge.code) +
                        (edge.down ? "+" : "-") + " ";
            text += "|";
            std::string down;
            for (int k = 0; k < Key::Count; ++k) {
                if (tick.IsKeyDown(k)) down += (down.empty() ? "" : " ") + std::to_string(k);
            }
            if (tick.IsButtonDown(0)) down += "b0";
            seen.push_back(text + down);
        }
        EXPECT_EQ(seen, c.ticks) << c.what;
    }
}

TEST(InputQueueTest, ScrollAddsUpWithinATickAndTheCursorIsTheLastOne) {
    InputQueue queue;
    queue.RecordScroll(1.0);
    queue.RecordScroll(2.0);
    queue.RecordCursor(10.0, 20.0);
    queue.RecordCursor(30.0, 40.0);
    InputSnapshot tick;
    queue.TakeTick(tick);
    EXPECT_TRUE(tick.scrolled);
    EXPECT_EQ(tick.scrollY, 3.0);
    EXPECT_EQ(tick.cursorX, 30.0);
    EXPECT_EQ(tick.cursorY, 40.0);
    queue.TakeTick(tick);
    EXPECT_FALSE(tick.scrolled);
    EXPECT_EQ(tick.cursorX, 30.0);
}

// A tap inside one frame, through the listeners: Pressed and Held in one tick, Released in the
// next; the skater therefore sees a short press.
// A tick's cursor is in the reference view, so it names the same world point at any window
// size, and a minimised window (a framebuffer of no size) leaves it there.
TEST(InputCursorTest, TheTicksCursorNamesTheSameWorldPointAtAnyFramebufferSize) {
    struct SizedDevice : PolledInputDevice {
        int width = 1600, height = 900;
        void GetFramebufferSize(int& w, int& h) const override { w = width, h = height; }
    };
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1600, 900}, Case{1920, 1080}, Case{800, 450}, Case{0, 0}, Case{0, 900}, Case{1600, -1}}) {
        Input input;
        auto device = std::make_unique<SizedDevice>();
        device->width = c.width;
        device->height = c.height;
        device->x = 400.0;
        device->y = 225.0;
        input.SetDevice(std::move(device));
        input.Update(Engine::TickSeconds);
        const WorldPoint world = input.CursorToWorld(input.cursorX, input.cursorY);
        // No camera: scale 1 at the origin, the reference view's quarter point.
        EXPECT_FLOAT_EQ(world.x, -400.0f) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(world.y, 225.0f) << c.width << " x " << c.height;
    }
}

TEST(InputTapTest, APressAndReleaseInsideOneFrameReachTheListenersInTwoTicks) {
    Input input;  // no window: its own recorded events are the device
    std::vector<std::string> log;
    ProbeComponent probe(&log);
    for (int event : {KeyPressed, KeyHeld, KeyReleased}) input.AddListenerEvent(&probe, Key::W, event);
    input.OnWindowKey(Key::W, ActionPress);
    input.OnWindowKey(Key::W, ActionRelease);
    input.OnWindowMouseButton(MouseButton::Left, ActionPress, 0);
    input.OnWindowMouseButton(MouseButton::Left, ActionRelease, 0);
    EXPECT_TRUE(log.empty()) << "callbacks only record";
    input.Update(Engine::TickSeconds);
    EXPECT_EQ(log, (std::vector<std::string>{"probe:key 87 0", "probe:key 87 2"}));
    // The click came after the key's release, so it waits behind it.
    EXPECT_EQ(input.mouseAction, ActionRelease);
    input.Update(Engine::TickSeconds);
    EXPECT_EQ(log, (std::vector<std::string>{"probe:key 87 0", "probe:key 87 2", "probe:key 87 1"}));
    EXPECT_EQ(input.mouseAction, ActionPress);
    EXPECT_EQ(input.previousMouseAction, ActionRelease) << "a new press in this tick";
    input.Update(Engine::TickSeconds);
    EXPECT_EQ(input.mouseAction, ActionRelease);
    EXPECT_EQ(input.previousMouseAction, ActionPress) << "let go in this tick";
    EXPECT_EQ(log.size(), 3u);
}

TEST(InputOverlayTest, TheWindowsEventsSkipTheGameOnlyWhileTheOverlayWantsThem) {
    struct Overlay : IDebugOverlay {
        bool mouse = false, keyboard = false;
        void DrawOverlay() override {}
        bool WantsMouse() const override { return mouse; }
        bool WantsKeyboard() const override { return keyboard; }
    } overlay;
    IDebugOverlay::Install(&overlay);
    Input input;  // no window: its own recorded events are the device
    std::vector<std::string> log;
    ProbeComponent probe(&log);
    input.AddListenerEvent(&probe, GLFW_KEY_D, KeyPressed);
    input.AddListenerEvent(&probe, GLFW_KEY_D, KeyReleased);
    struct Case {
        bool mouse, keyboard;
        bool keyHeard, clickHeard;
    };
    for (const Case c : {Case{false, false, true, true}, Case{true, false, true, false}, Case{false, true, false, true}}) {
        overlay.mouse = c.mouse;
        overlay.keyboard = c.keyboard;
        log.clear();
        input.mouseAction = 0;
        input.scrollY = 0.0;
        input.OnWindowKey(GLFW_KEY_D, GLFW_PRESS);
        input.OnWindowMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        input.OnWindowScroll(2.0);
        input.Update(Engine::TickSeconds);
        EXPECT_EQ(!log.empty(), c.keyHeard) << c.mouse << c.keyboard;
        EXPECT_EQ(input.mouseAction == GLFW_PRESS, c.clickHeard) << c.mouse << c.keyboard;
        EXPECT_EQ(input.scrollY == 2.0, c.clickHeard) << c.mouse << c.keyboard;
        // A release always gets through, so nothing stays down behind the overlay.
        log.clear();
        input.OnWindowKey(GLFW_KEY_D, GLFW_RELEASE);
        input.OnWindowMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
        input.Update(Engine::TickSeconds);
        EXPECT_EQ(log.size(), c.keyHeard ? 1u : 0u) << c.mouse << c.keyboard;
        EXPECT_EQ(input.mouseAction, GLFW_RELEASE);
        log.clear();
        input.OnKeyAction(GLFW_KEY_D, GLFW_PRESS);  // the tests' own keys
        EXPECT_FALSE(log.empty());
        input.OnKeyAction(GLFW_KEY_D, GLFW_RELEASE);
    }
    IDebugOverlay::Install(nullptr);
}

}  // namespace
