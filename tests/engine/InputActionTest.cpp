// Actions reaching their listeners from keys, mouse buttons and pads, in the tick they happen.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "support/PolledInputDevice.h"
#include "support/TestSupport.h"

namespace {

// Notes "action event" for every action call.
class ActionNoteProbe : public ProbeComponent {
public:
    explicit ActionNoteProbe(std::vector<std::string>* log) : ProbeComponent(log, "a") {}
    void OnAction(int action, int event) override {
        log->push_back(std::string(InputBindings::ActionKey(action)) + " " + std::to_string(event));
    }
};

// A device whose bindings are its own, as a recorded run's are.
class OwnBindingsDevice : public PolledInputDevice {
public:
    InputBindings own = InputBindings::Defaults();
    const InputBindings* Bindings() const override { return &own; }
};

struct InputActionFixture : ::testing::Test {
    Input input;
    PolledInputDevice* device = nullptr;
    std::vector<std::string> log;
    ActionNoteProbe probe{&log};
    void SetUp() override { Use(std::make_unique<PolledInputDevice>()); }
    void Use(std::unique_ptr<PolledInputDevice> next) {
        device = next.get();
        input.SetDevice(std::move(next));
        for (int action = 0; action < Action::Count; ++action) {
            for (int event : {KeyPressed, KeyReleased, KeyHeld}) input.AddActionListener(&probe, action, event);
        }
    }
    // One tick; returns what it sent.
    std::string Tick() {
        log.clear();
        input.Update(1.0f / 60.0f);
        std::string text;
        for (const std::string& entry : log) text += (text.empty() ? "" : ", ") + entry;
        return text;
    }
    void SetKey(int key, bool down) { device->edges.RecordKey(key, down ? ActionPress : ActionRelease); }
};

TEST_F(InputActionFixture, KeysPressHoldAndReleaseTheirActionOncePerAction) {
    SetKey(Key::W, true);
    EXPECT_EQ(Tick(), "Jump 0, Jump 2");
    SetKey(Key::Space, true);  // a second key of a held action presses nothing
    EXPECT_EQ(Tick(), "Jump 2");
    SetKey(Key::W, false);
    EXPECT_EQ(Tick(), "Jump 2");
    SetKey(Key::Space, false);
    SetKey(Key::D, true);
    EXPECT_EQ(Tick(), "Jump 1, MoveRight 0, MoveRight 2");
    EXPECT_TRUE(input.ActionPressed(Action::MoveRight));
    EXPECT_TRUE(input.ActionReleased(Action::Jump));
    EXPECT_FALSE(input.ActionDown(Action::Jump));
    SetKey(Key::A, true);  // held in action order: moves, grind, jump
    SetKey(Key::W, true);
    SetKey(Key::S, true);
    EXPECT_EQ(Tick(), "MoveLeft 0, Jump 0, Grind 0, MoveLeft 2, MoveRight 2, Grind 2, Jump 2");
    EXPECT_FALSE(input.ActionPressed(Action::MoveRight));
}

TEST_F(InputActionFixture, APlainClickThrowsAModifiedOneDoesNot) {
    device->edges.RecordButton(MouseButton::Left, ActionPress, KeyMod::Shift);
    EXPECT_EQ(Tick(), "");
    device->edges.RecordButton(MouseButton::Left, ActionRelease, 0);
    Tick();
    device->edges.RecordButton(MouseButton::Left, ActionPress, 0);
    EXPECT_EQ(Tick(), "Throw 0, Throw 2");
    EXPECT_FALSE(input.ActionFromPad(Action::Throw));
}

TEST_F(InputActionFixture, PadChangesBetweenTicksPressAndReleaseAndTwoPadsShareTheActions) {
    Tick();
    device->pads[0] = PadState::Idle();
    device->pads[1] = PadState::Idle();
    EXPECT_EQ(Tick(), "");
    device->pads[0].buttons = 1u << PadButton::South;
    EXPECT_EQ(Tick(), "Jump 0, Jump 2");
    device->pads[1].buttons = 1u << PadButton::South;
    device->pads[1].SetAxis(PadAxis::LeftX, 1.0f);
    EXPECT_EQ(Tick(), "MoveRight 0, MoveRight 2, Jump 2");
    device->pads[0].buttons = 0;
    EXPECT_EQ(Tick(), "MoveRight 2, Jump 2");
    device->pads[1] = PadState{};  // pulled out: what it held lets go
    EXPECT_EQ(Tick(), "MoveRight 1, Jump 1");
    device->pads[0].SetAxis(PadAxis::RightTrigger, 1.0f);
    EXPECT_EQ(Tick(), "Throw 0, Throw 2");
    EXPECT_TRUE(input.ActionFromPad(Action::Throw));
}

// A new source that starts with a key or pad button down holds its action without pressing it,
// as a run recorded with the key kept down through the level's start plays back.
TEST_F(InputActionFixture, ANewSourceHoldsWhatItStartsWithWithoutPressing) {
    auto next = std::make_unique<PolledInputDevice>();
    next->ownKeys.insert(Key::D);
    next->pads[2] = PadState::Idle();
    next->pads[2].buttons = 1u << PadButton::South;
    Use(std::move(next));
    EXPECT_EQ(Tick(), "MoveRight 2, Jump 2");
    device->pads[2].buttons = 0;
    EXPECT_EQ(Tick(), "Jump 1, MoveRight 2");
}

TEST_F(InputActionFixture, ADeviceWithItsOwnBindingsIsReadWithThem) {
    input.bindings.BindKey(Action::Jump, Key::Up);
    SetKey(Key::Up, true);
    EXPECT_EQ(Tick(), "Jump 0, Jump 2");
    SetKey(Key::Up, false);
    Tick();
    auto recorded = std::make_unique<OwnBindingsDevice>();
    OwnBindingsDevice* own = recorded.get();
    Use(std::move(recorded));
    SetKey(Key::Up, true);
    EXPECT_EQ(Tick(), "");
    SetKey(Key::W, true);
    EXPECT_EQ(Tick(), "Jump 0, Jump 2");
    EXPECT_EQ(input.TickBindings(), own->own);
}

TEST_F(InputActionFixture, AnAimingStickNeedsToPassTheDeadZone) {
    device->pads[3] = PadState::Idle();
    device->pads[3].SetAxis(PadAxis::RightX, 0.1f);
    device->pads[3].SetAxis(PadAxis::RightY, -0.1f);
    Tick();
    float x = 0.0f, y = 0.0f;
    EXPECT_FALSE(input.AimStick(x, y));
    device->pads[3].SetAxis(PadAxis::RightX, 0.0f);
    device->pads[3].SetAxis(PadAxis::RightY, -0.5f);  // up on the stick is up in the world
    Tick();
    ASSERT_TRUE(input.AimStick(x, y));
    EXPECT_NEAR(x, 0.0f, 1e-4f);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
}

TEST_F(InputActionFixture, RemovedListenersHearNoMoreActions) {
    input.RemoveListener(&probe);
    SetKey(Key::W, true);
    EXPECT_EQ(Tick(), "");
}

}  // namespace
