// The beat grid against a scripted clock, and the cues the Maestro fires on it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/Maestro.h"
#include "audio/TempoTools.h"
#include "engine/Clock.h"
#include "engine/IListener.h"
#include "support/EngineFixture.h"

namespace {

// Records every OnBeat that reaches it.
struct BeatRecorder : IListener {
    std::vector<int> beats;  // the beat count at each call
    std::vector<float> delays;
    TempoTools* tempo = nullptr;
    void OnBeat(int, float delay) override {
        beats.push_back(tempo->beatCount);
        delays.push_back(delay);
    }
};

struct TempoToolsTest : EngineFixture {
    Clock* clock = nullptr;
    TempoTools* tempo = nullptr;
    Maestro* maestro = nullptr;

    void SetUp() override {
        clock = AddSystem<Clock>();
        tempo = AddSystem<TempoTools>();
        maestro = AddSystem<Maestro>();
        clock->Init();
        tempo->Init();
        tempo->SetTempo(120.0f);
    }
    // One frame: the clock moves on by dt, then the grid and the queue, as in the engine.
    void Frame(float dt) {
        clock->total += static_cast<double>(dt);
        tempo->Update(dt);
        maestro->Update(dt);
    }
};

TEST_F(TempoToolsTest, BeatStepAt60FramesPerSecond) {
    // frame number (clock = frame / 60), beat reported, count, last beat time, lead in frames
    const struct {
        int frame;
        int onBeat;
        int count;
        double lastBeat;
        double leadFrames;
    } rows[] = {
        {29, 0, -1, 0.0, 0.0},   // just before the first grid point
        {30, 1, 0, 0.0, 0.0},    // 0.5 s: beat 0, whose time is the start
        {31, 1, 1, 0.5, -1.0},   // the very next frame: the first beat again, the lead a frame back
        {32, 0, 1, 0.5, -1.0},
        {58, 0, 1, 0.5, -1.0},
        {59, 1, 2, 1.0, 0.0},    // one frame early because of the lead, which goes back to 0
        {60, 0, 2, 1.0, 0.0},
        {89, 0, 2, 1.0, 0.0},
        {90, 1, 3, 1.5, 0.0},    // from here a beat every 30 frames
        {119, 0, 3, 1.5, 0.0},
        {120, 1, 4, 2.0, 0.0},
        {150, 1, 5, 2.5, 0.0},
    };
    EXPECT_FLOAT_EQ(tempo->beatLength, 0.5f);
    EXPECT_EQ(tempo->beatCount, -1);
    int frame = 0;
    std::vector<int> beatFrames;
    for (const auto& row : rows) {
        while (frame < row.frame) {
            Frame(1.0f / 60.0f);
            ++frame;
            if (tempo->onBeat) beatFrames.push_back(frame);
        }
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(tempo->onBeat, row.onBeat);
        EXPECT_EQ(tempo->beatCount, row.count);
        EXPECT_NEAR(tempo->lastBeatTime, row.lastBeat, 1e-9);
        EXPECT_NEAR(tempo->beatLead, row.leadFrames / 60.0, 1e-4);
    }
    EXPECT_EQ(beatFrames, (std::vector<int>{30, 31, 59, 90, 120, 150}));
}

TEST_F(TempoToolsTest, ALongFrameCountsTheSkippedBeatsAtOnceAndReportsNoFalseBeats) {
    for (int i = 0; i < 150; ++i) Frame(1.0f / 60.0f);
    ASSERT_EQ(tempo->beatCount, 5);
    Frame(1.6f);  // 2.5 s -> 4.1 s: beats 6, 7 and 8 (3.0, 3.5, 4.0) pass in one frame
    EXPECT_EQ(tempo->onBeat, 1);
    EXPECT_EQ(tempo->beatCount, 8);
    EXPECT_NEAR(tempo->lastBeatTime, 4.0, 1e-9);
    // Back to even frames: one beat near each grid point, never one a frame.
    std::vector<int> counts;
    for (int i = 0; i < 120; ++i) {
        Frame(1.0f / 60.0f);
        if (tempo->onBeat) counts.push_back(tempo->beatCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{9, 10, 11, 12}));
}

TEST_F(TempoToolsTest, ATempoOfZeroReportsNoBeatsAndBeatProgressStaysZero) {
    tempo->SetTempo(0.0f);
    for (int i = 0; i < 100; ++i) {
        Frame(1.0f / 60.0f);
        ASSERT_EQ(tempo->onBeat, 0);
    }
    EXPECT_EQ(tempo->BeatProgress(), 0.0);
}

TEST_F(TempoToolsTest, BeatProgressRunsFromZeroTowardsOne) {
    for (int i = 0; i < 90; ++i) Frame(1.0f / 60.0f);  // beat 3 at 1.5 s
    EXPECT_NEAR(tempo->BeatProgress(), 0.0, 1e-6);
    for (int i = 0; i < 15; ++i) Frame(1.0f / 60.0f);
    EXPECT_NEAR(tempo->BeatProgress(), 0.5, 1e-5);
}

TEST_F(TempoToolsTest, CuesFireOnTheirPhraseCounts) {
    // phrase length 4: offset 0 fires at count 1 (5, 9, ...); offset 6 waits for count 3,
    // drops to offset 2 there and fires at count 7; queued after beat 0 has passed.
    const struct {
        int offset;
        int firesAt;
    } rows[] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {6, 7}, {2, 3}};
    for (int i = 0; i < 30; ++i) Frame(1.0f / 60.0f);
    ASSERT_EQ(tempo->beatCount, 0);
    std::vector<BeatRecorder> recorders(std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        recorders[i].tempo = tempo;
        maestro->Queue(rows[i].offset, 4, &recorders[i]);
    }
    for (int i = 0; i < 300; ++i) Frame(1.0f / 60.0f);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].offset);
        EXPECT_EQ(recorders[i].beats, (std::vector<int>{rows[i].firesAt}));
    }
    EXPECT_TRUE(maestro->queue.empty());
}

TEST_F(TempoToolsTest, EveryCueFiresOnBeatZeroAndZeroPhraseCuesNever) {
    BeatRecorder a, b, c, never;
    for (BeatRecorder* r : {&a, &b, &c, &never}) r->tempo = tempo;
    maestro->Queue(0, 4, &a);
    maestro->Queue(3, 4, &b);
    maestro->Queue(9, 8, &c);
    maestro->Queue(0, 0, &never);
    for (int i = 0; i < 30; ++i) Frame(1.0f / 60.0f);
    EXPECT_EQ(a.beats, (std::vector<int>{0}));
    EXPECT_EQ(b.beats, (std::vector<int>{0}));
    EXPECT_EQ(c.beats, (std::vector<int>{0}));
    for (int i = 0; i < 300; ++i) Frame(1.0f / 60.0f);
    EXPECT_TRUE(never.beats.empty());
    ASSERT_EQ(maestro->queue.size(), 1u);
    maestro->ForgetListener(&never);  // a source going away takes its cues with it
    EXPECT_TRUE(maestro->queue.empty());
}

TEST_F(TempoToolsTest, TheDelayLandsOnTheGridPointWhateverTheFrameTimes) {
    // The mix made after a frame covers the clock's last dt, so its audio starts at the clock
    // as it stood before the frame; the delay from there must reach a grid point.
    const std::vector<float> steps = {0.011f, 0.023f, 0.017f, 0.009f, 0.031f, 1.0f / 30.0f, 1.0f / 144.0f};
    BeatRecorder recorder;
    recorder.tempo = tempo;
    int fired = 0;
    for (int i = 0; i < 300; ++i) {
        if (maestro->queue.empty()) maestro->Queue(0, 1, &recorder);
        const double audioStart = clock->total;
        Frame(steps[static_cast<size_t>(i) % steps.size()]);
        if (recorder.delays.empty()) continue;
        const double landing = audioStart + recorder.delays.back();
        EXPECT_NEAR(landing, std::round(landing / 0.5) * 0.5, 1e-6) << "frame " << i;
        EXPECT_GE(recorder.delays.back(), 0.0f);
        recorder.delays.clear();
        ++fired;
    }
    EXPECT_GE(fired, 9);  // about one per beat over 5.6 s
}

}  // namespace
