/*
 * Feeds Input with keys, mouse and cursor without a real window: FakeDevice answers what Input
 * asks, and the tests call the On... entry points themselves. Presses and releases go through
 * OnKeyAction and reach listeners at once, while held keys are found by Update from the device.
 * Press and Release in the fixture therefore change the down set and send the action together, so
 * that both views agree. Log entries read "name:key code event", with 0 for pressed, 1 for
 * released and 2 for held.
 */
#include "engine/Input.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/ICameraView.h"
#include "engine/IDebugOverlay.h"
#include "engine/IInputDevice.h"
#include "support/TestSupport.h"

namespace {

// Reads the keys through a pointer to the fixture's set, so a test can change what is held by
// editing the set after Input has taken ownership of the device.
class FakeDevice : public IInputDevice {
public:
    std::set<int>* down;
    double x = 0, y = 0;
    explicit FakeDevice(std::set<int>* down) : down(down) {}
    bool IsKeyDown(int key) const override { return down->count(key) > 0; }
    void GetCursor(double& cx, double& cy) const override { cx = x, cy = y; }
    void GetFramebufferSize(int& w, int& h) const override { w = 1600, h = 900; }
};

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

TEST_F(InputFixture, MouseStateIsRecordedAndPreviousActionFollowsAtDraw) {
    input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, GLFW_MOD_SHIFT);
    input.OnScroll(-2.0);
    EXPECT_EQ(input.mouseButton, 0);
    EXPECT_EQ(input.mouseAction, 1);
    EXPECT_EQ(input.mouseMods, GLFW_MOD_SHIFT);
    EXPECT_EQ(input.scrollY, -2.0);
    EXPECT_EQ(input.previousMouseAction, 0);  // a press happened this frame
    // Until Draw carries the action over, action 1 against previous action 0 marks a fresh press;
    // code that looks for one must run before it.
    input.Draw();
    EXPECT_EQ(input.previousMouseAction, 1);
}

TEST(InputCursor, CursorToWorldThroughTheCamera) {
    struct Case {
        double x, y;
        int width, height;
        float scale, cameraX, cameraY;
        float worldX, worldY;
    };
    // World y grows upwards while cursor y grows downwards. In the fourth row the corner lies
    // -800, 450 from the centre, scale 2 doubles that to -1600, 900, and the camera at 100, -50
    // moves it to -1500, 850. A 3200 by 1800 framebuffer still spans 1600 by 900 world units, so
    // its corner gives the same point as the smaller one.
    const Case cases[] = {
        {800, 450, 1600, 900, 1.0f, 0, 0, 0, 0},          // centre
        {0, 0, 1600, 900, 1.0f, 0, 0, -800, 450},         // top-left corner
        {1600, 900, 1600, 900, 1.0f, 0, 0, 800, -450},    // bottom-right corner
        {0, 0, 1600, 900, 2.0f, 100, -50, -1500, 850},    // zoomed out, moved camera
        {0, 0, 3200, 1800, 1.0f, 0, 0, -800, 450},        // fullscreen at twice the size
        {960, 540, 1920, 1080, 1.0f, 10, 20, 10, 20},
    };
    for (const Case& c : cases) {
        WorldPoint p = Input::CursorToWorld(c.x, c.y, c.width, c.height, c.scale, c.cameraX, c.cameraY);
        EXPECT_FLOAT_EQ(p.x, c.worldX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.worldY) << c.x << "," << c.y;
    }
}

TEST_F(InputFixture, CursorIsRefreshedByUpdateAndConvertedWithTheCameraView) {
    struct Camera : ICameraView {
        float CameraScale() const override { return 1.0f; }
        float CameraX() const override { return 300.0f; }
        float CameraY() const override { return 0.0f; }
    } camera;
    // Replaces the fixture's device, because the cursor has to be set before ownership passes to
    // Input.
    auto device = std::make_unique<FakeDevice>(&down);
    device->x = 800;
    device->y = 450;
    input.SetDevice(std::move(device));
    input.Update(0.016f);
    EXPECT_EQ(input.cursorX, 800.0);
    input.camera = &camera;
    WorldPoint p = input.CursorToWorld(input.cursorX, input.cursorY);
    // The cursor is at the centre of the 1600 by 900 framebuffer, an offset of 0, so the result is
    // the camera's own position.
    EXPECT_FLOAT_EQ(p.x, 300.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

// A resizable window that counts how often it is asked for its size (a display round trip).
class SizedDevice : public FakeDevice {
public:
    int width = 1600, height = 900;
    // Mutable because the const size query has to count its calls.
    mutable int asked = 0;
    using FakeDevice::FakeDevice;
    void GetFramebufferSize(int& w, int& h) const override {
        ++asked;
        w = width, h = height;
    }
};

TEST_F(InputFixture, TheWindowSizeIsAskedOnceAFrameAndANewSizeCountsFromTheNextFrame) {
    auto owned = std::make_unique<SizedDevice>(&down);
    // The raw pointer stays valid after the move because Input then owns the device; the test
    // needs it to read the count and change the width.
    SizedDevice* device = owned.get();
    input.SetDevice(std::move(owned));
    // Before the first frame the size is asked for when first needed.
    EXPECT_FLOAT_EQ(input.CursorToWorld(1600.0, 0.0).x, 800.0f);
    input.Update(0.016f);
    // The count is taken here so that earlier queries do not matter; the ten conversions below
    // must add none.
    const int afterUpdate = device->asked;
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(input.CursorToWorld(1600.0, 0.0).x, 800.0f);
    EXPECT_EQ(device->asked, afterUpdate);
    // A window twice as wide shows the same world: its right edge is still x 800.
    device->width = 3200;
    input.Update(0.016f);
    // 3200 is 1600 pixels right of the new centre, and at two pixels per world unit that makes
    // 800.
    EXPECT_FLOAT_EQ(input.CursorToWorld(3200.0, 0.0).x, 800.0f);
    EXPECT_EQ(device->asked, afterUpdate + 1);
}

// The developer inspector over the game: while the pointer is over it or one of its fields is
// being typed in, the window's own events are its, not the game's; scripted input still arrives.
TEST_F(InputFixture, TheWindowsEventsSkipTheGameOnlyWhileTheOverlayWantsThem) {
    struct Overlay : IDebugOverlay {
        bool mouse = false, keyboard = false;
        void DrawOverlay() override {}
        bool WantsMouse() const override { return mouse; }
        bool WantsKeyboard() const override { return keyboard; }
    } overlay;
    IDebugOverlay::Install(&overlay);
    ProbeComponent probe(&log);
    input.AddListenerEvent(&probe, GLFW_KEY_D, KeyPressed);
    struct Case {
        bool mouse, keyboard;
        bool keyHeard, clickHeard;
    };
    // Mouse and keyboard are judged apart: an overlay that wants the mouse blocks click and scroll
    // but lets keys through, and the other way round.
    for (const Case c : {Case{false, false, true, true}, Case{true, false, true, false}, Case{false, true, false, true}}) {
        overlay.mouse = c.mouse;
        overlay.keyboard = c.keyboard;
        log.clear();
        // Without this reset the click heard in the first case would still read as heard in the
        // second, where it must be blocked. The same goes for the scroll below.
        input.mouseAction = 0;
        input.scrollY = 0.0;
        input.OnWindowKey(GLFW_KEY_D, GLFW_PRESS);
        EXPECT_EQ(!log.empty(), c.keyHeard) << c.mouse << c.keyboard;
        input.OnWindowMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        input.OnWindowScroll(2.0);
        EXPECT_EQ(input.mouseAction == GLFW_PRESS, c.clickHeard) << c.mouse << c.keyboard;
        EXPECT_EQ(input.scrollY == 2.0, c.clickHeard) << c.mouse << c.keyboard;
        // Emptied again so that the last check sees the direct key alone and not the one sent
        // through the window.
        log.clear();
        input.OnKeyAction(GLFW_KEY_D, GLFW_PRESS);  // the driver's and the tests' own keys
        EXPECT_FALSE(log.empty());
    }
    // The overlay is a local object, so it is uninstalled before it goes out of scope. The checks
    // above are non-fatal, so a failing case still gets here.
    IDebugOverlay::Install(nullptr);
}

}  // namespace
