/*
 * Checks that a device playing a recorded run gives the run's ticks as the input, while the
 * player's own device only decides when watching ends. Each test hands it a run and a scripted
 * live device, draws ticks in a loop and looks at the keys and at Ended after each one. An early
 * ending comes from a press on the live device, the late one from a fixed count of ticks past the
 * run's last.
 */
#include "scenes/WatchInputDevice.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The player's device as a list of what each tick brings.
class ScriptedLiveDevice : public IInputDevice {
public:
    // Called with the tick's index before it is counted, so the first is 0; left empty, the device
    // brings nothing.
    std::function<void(int tick, InputSnapshot&)> play;
    int ticks = 0;
    void NextTick(InputSnapshot& tick) override {
        tick.edges.clear();
        if (play) play(ticks, tick);
        ++ticks;
    }
    void GetFramebufferSize(int& width, int& height) const override { width = 1920, height = 1080; }
};

Replay WatchedRunOfTicks(int count) {
    Replay run;
    run.level = "Scene_LevelOne";
    // One snapshot serves the whole loop, so D stays down from tick 3 to the end while its edge is
    // in tick 3 alone.
    InputSnapshot tick;
    for (int i = 0; i < count; ++i) {
        tick.edges.clear();
        if (i == 3) {
            tick.edges.push_back({InputEdge::KeyEdge, Key::D, true, 0});
            tick.keysDown.set(Key::D);
        }
        run.ticks.push_back(tick);
    }
    return run;
}

TEST(WatchInputDevice, ThePlayersPressEndsItAndTheRunsTicksAreTheInput) {
    struct Case {
        const char* name;
        std::function<void(int, InputSnapshot&)> live;
        int endsAfter;  // ticks handed out before it has ended; -1: not within the run
    };
    const Case cases[] = {
        {"nothing pressed", nullptr, -1},
        {"a key", [](int t, InputSnapshot& s) { if (t == 5) s.edges.push_back({InputEdge::KeyEdge, Key::Space, true, 0}); }, 6},
        {"a mouse button", [](int t, InputSnapshot& s) {
             if (t == 2) s.edges.push_back({InputEdge::ButtonEdge, MouseButton::Left, true, 0});
         }, 3},
        {"a key let go (held from the click that started it)", [](int t, InputSnapshot& s) {
             if (t == 1) s.edges.push_back({InputEdge::ButtonEdge, MouseButton::Left, false, 0});
         }, -1},
        {"a pad button", [](int t, InputSnapshot& s) {
             s.pads[1].connected = true;
             if (t >= 7) s.pads[1].buttons = 1u << 2;
         }, 8},
        {"a pad connecting with nothing pressed", [](int t, InputSnapshot& s) { s.pads[0].connected = t >= 4; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto live = std::make_unique<ScriptedLiveDevice>();
        live->play = c.live;
        // Ownership moves into the watching device below; this pointer stays to read the count and
        // to compare with what TakeLive gives back.
        ScriptedLiveDevice* player = live.get();
        WatchInputDevice watch(WatchedRunOfTicks(20), std::move(live));
        int width = 0, height = 0;
        watch.GetFramebufferSize(width, height);
        EXPECT_EQ(width, 1920);
        EXPECT_EQ(height, 1080);
        InputSnapshot tick;
        int endedAt = -1;
        for (int i = 0; i < 20; ++i) {
            watch.NextTick(tick);
            // Holds after the ending too: a key at tick 5 makes endedAt 6, yet ticks 6 to 19 still
            // come from the run.
            EXPECT_EQ(tick.IsKeyDown(Key::D), i >= 3) << "tick " << i;
            EXPECT_FALSE(tick.IsKeyDown(Key::Space)) << "the player's keys never reach the watched run";
            if (watch.Ended() && endedAt < 0) endedAt = i + 1;
        }
        EXPECT_EQ(endedAt, c.endsAfter);
        EXPECT_EQ(player->ticks, 20);
        EXPECT_EQ(watch.TakeLive().get(), player);
    }
}

TEST(WatchInputDevice, ASecondAfterTheRunsLastTickItEnds) {
    WatchInputDevice watch(WatchedRunOfTicks(10), std::make_unique<ScriptedLiveDevice>());
    InputSnapshot tick;
    // For a run of 10 this makes 9 + TicksAfterTheEnd calls, none of which may end it; the single
    // call after the loop must.
    for (int i = 0; i < 10 + WatchInputDevice::TicksAfterTheEnd - 1; ++i) {
        watch.NextTick(tick);
        ASSERT_FALSE(watch.Ended()) << "tick " << i;
        EXPECT_TRUE(tick.IsKeyDown(Key::D) == (i >= 3)) << "keys stay as the run left them";
        EXPECT_TRUE(i < 10 || tick.edges.empty());
    }
    watch.NextTick(tick);
    EXPECT_TRUE(watch.Ended());
}

}  // namespace
