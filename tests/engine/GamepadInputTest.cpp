// Game pad state in the per-tick snapshot: axis steps, the queue handing pads on, the pad
// buttons' presses across pads and the trace lines when a pad comes or goes.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/InputQueue.h"
#include "engine/InputSnapshot.h"
#include "support/PolledInputDevice.h"
#include "support/TestSupport.h"

namespace {

TEST(PadAxisSteps, ValuesBecomeStepsClampedAndNotANumberRests) {
    const struct {
        float value;
        int steps;
    } cases[] = {
        {0.0f, 0},       {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384}, {-0.5f, -16384},
        {2.0f, 32767},   {-7.0f, -32767}, {1e-6f, 0},      {__builtin_nanf(""), 0},
        {__builtin_inff(), 32767},        {-__builtin_inff(), -32767},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadState::AxisValue(c.value), c.steps) << c.value;
    }
    PadState pad;
    pad.SetAxis(PadAxis::RightY, -0.25f);
    EXPECT_NEAR(pad.Axis(PadAxis::RightY), -0.25f, 1.0f / 32767.0f);
    EXPECT_EQ(pad.Axis(PadAxis::Count), 0.0f);
    EXPECT_EQ(PadState::Idle().Axis(PadAxis::LeftTrigger), -1.0f);
    EXPECT_TRUE(PadState::Idle().connected);
}

TEST(PadQueue, EveryTickTakesThePadsAsLastRecorded) {
    InputQueue queue;
    PadStates pads{};
    pads[1] = PadState::Idle();
    pads[1].buttons = 1u << PadButton::South;
    queue.RecordPads(pads);
    InputSnapshot first, second;
    queue.TakeTick(first);
    queue.TakeTick(second);
    EXPECT_TRUE(first.pads[1].IsButtonDown(PadButton::South));
    EXPECT_EQ(second.pads, first.pads);
    EXPECT_FALSE(first.pads[0].connected);
    pads[1] = PadState{};
    queue.RecordPads(pads);
    queue.TakeTick(second);
    EXPECT_FALSE(second.pads[1].connected);
}

struct PadInputFixture : ::testing::Test {
    Input input;
    PolledInputDevice* device = nullptr;
    void SetUp() override {
        auto owned = std::make_unique<PolledInputDevice>();
        device = owned.get();
        input.SetDevice(std::move(owned));
    }
    void Tick() { input.Update(1.0f / 60.0f); }
};

// Two pads both count: a button held on either is down, and pressed only in the tick it went
// down on a pad where it was not already held.
TEST_F(PadInputFixture, ButtonsOfEitherPadCountAndPressOnlyOnTheirFirstTick) {
    device->pads[0] = PadState::Idle();
    device->pads[2] = PadState::Idle();
    const struct {
        unsigned first, second;  // South held on pad 1 / pad 3
        bool down, pressed;
    } steps[] = {
        {0, 0, false, false}, {1, 0, true, true}, {1, 0, true, false}, {1, 1, true, true},
        {0, 1, true, false},  {0, 0, false, false}, {0, 1, true, true},
    };
    int n = 0;
    for (const auto& s : steps) {
        device->pads[0].buttons = static_cast<std::uint16_t>(s.first << PadButton::South);
        device->pads[2].buttons = static_cast<std::uint16_t>(s.second << PadButton::South);
        Tick();
        EXPECT_EQ(input.PadButtonDown(PadButton::South), s.down) << "step " << n;
        EXPECT_EQ(input.PadButtonPressed(PadButton::South), s.pressed) << "step " << n;
        EXPECT_FALSE(input.PadButtonDown(PadButton::East)) << "step " << n;
        ++n;
    }
}

// A button of a pad that is not connected never counts, whatever its bits say.
TEST_F(PadInputFixture, APadThatIsNotConnectedHasNoButtons) {
    device->pads[0].buttons = 1u << PadButton::Start;
    Tick();
    EXPECT_FALSE(input.PadButtonDown(PadButton::Start));
    EXPECT_FALSE(input.PadButtonPressed(PadButton::Start));
}

TEST_F(PadInputFixture, ComingAndGoingWritesOneTraceLineEach) {
    TraceCapture trace;
    Tick();
    device->pads[0] = PadState::Idle();
    Tick();
    Tick();
    device->pads[1] = PadState::Idle();
    device->pads[0] = PadState{};
    Tick();
    Tick();
    EXPECT_EQ(trace.Text(),
              "Input | WARNING | Gamepad | Game pad 1 connected\n"
              "Input | WARNING | Gamepad | Game pad 1 disconnected\n"
              "Input | WARNING | Gamepad | Game pad 2 connected\n");
}

}  // namespace
