/*
 * Drives the engine with made-up frame times and checks how they turn into fixed ticks. A system
 * that logs its calls shows the order within a frame: the frame's start once, then an update for
 * each whole tick owed, then one draw. Time short of a tick is carried to the next frame, and a
 * cap bounds the ticks of a single frame.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TestSupport.h"

namespace {

// Writes what the engine asks of it: "f" for a frame's start, "u" for a tick, "d" for a draw.
class CountingSystem : public ISystem {
public:
    std::string calls;
    std::vector<float> steps;
    std::string_view GetName() const override { return "Counting"; }
    void BeginFrame(float) override { calls += 'f'; }
    void Update(float dt) override {
        calls += 'u';
        steps.push_back(dt);
    }
    void Draw() override { calls += 'd'; }
};

class EngineTickTest : public EngineFixture {};

TEST_F(EngineTickTest, FramesRunTheWholeTicksTheirTimeOwesAndCarryTheRest) {
    struct Case {
        const char* what;
        std::vector<float> frames;
        std::string calls;
        long long ticks;
        float fraction;  // of a tick, after the last frame
    };
    const float t = Engine::TickSeconds;
    // In the uneven row the time owed goes 0.7, then 1.4, then 1.1 ticks: no update, one update
    // leaving 0.4, one update leaving 0.1. That gives "fd", "fud", "fud" and a final fraction of
    // 0.1.
    const Case cases[] = {
        {"60 Hz: a tick a frame", {1.0f / 60, 1.0f / 60}, "fudfud", 2, 0.0f},
        {"120 Hz: a tick every other frame", {1.0f / 120, 1.0f / 120, 1.0f / 120}, "fdfudfd", 1, 0.5f},
        {"30 Hz: two ticks", {1.0f / 30}, "fuud", 2, 0.0f},
        {"uneven frames add up", {0.7f * t, 0.7f * t, 0.7f * t}, "fdfudfud", 2, 0.1f},
        {"no time, no tick", {0.0f}, "fd", 0, 0.0f},
    };
    for (const Case& c : cases) {
        auto* counting = AddSystem<CountingSystem>();
        for (float dt : c.frames) GetEngine().RunFrame(dt);
        EXPECT_EQ(counting->calls, c.calls) << c.what;
        EXPECT_EQ(GetEngine().ticks, c.ticks) << c.what;
        EXPECT_NEAR(GetEngine().tickFraction, c.fraction, 1e-3) << c.what;
        for (float step : counting->steps) EXPECT_EQ(step, t) << c.what << ": every update gets the tick";
        // Resets the engine so that the next row counts its ticks from zero. GoogleTest calls
        // TearDown once more after the test, so it has to bear being called again.
        TearDown();
    }
}

TEST_F(EngineTickTest, AStallRunsAtMostTheBoundAndSaysSoOncePerStall) {
    auto* counting = AddSystem<CountingSystem>();
    TraceCapture trace;
    Engine& engine = GetEngine();
    // Two long frames in a row are one stall: each runs the full cap of ticks, but only the first
    // writes a warning.
    engine.RunFrame(2.0f);
    engine.RunFrame(1.0f);
    EXPECT_EQ(engine.ticks, 2 * Engine::MaxTicksPerFrame);
    const std::string once = trace.Text();
    EXPECT_NE(once.find("Engine | WARNING | RunFrame | The game fell 2"), std::string::npos) << once;
    EXPECT_EQ(once.find("RunFrame", once.find("RunFrame") + 1), std::string::npos) << "one line for one stall";
    // Normal frames after it owe nothing of the stall.
    engine.RunFrame(1.0f / 30);
    // A thirtieth of a second is two ticks, so exactly two more means that the time beyond the cap
    // was dropped, not saved up. This normal frame also ends the stall, which lets the next long
    // one warn again.
    EXPECT_EQ(engine.ticks, 2 * Engine::MaxTicksPerFrame + 2);
    engine.RunFrame(1.0f);
    EXPECT_NE(trace.Text().find("RunFrame", once.size()), std::string::npos) << "a new stall is told again";
    EXPECT_EQ(counting->steps.size(), static_cast<size_t>(engine.ticks));
}

TEST_F(EngineTickTest, TheHookFollowsEveryTick) {
    AddSystem<CountingSystem>();
    int after = 0;
    GetEngine().afterTick = [&] { ++after; };
    // Four ticks in this frame and none in the next, which is shorter than a tick, so the hook is
    // tied to ticks and not to frames.
    GetEngine().RunFrame(1.0f / 15);
    GetEngine().RunFrame(1.0f / 144);
    EXPECT_EQ(after, GetEngine().ticks);
    EXPECT_EQ(after, 4);
}

}  // namespace
