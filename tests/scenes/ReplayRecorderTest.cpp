/*
 * Plays short runs through ReplayRecorder and reads back the files it leaves, to fix when the last
 * and the best replay are written. A run goes Begin, then a Record per tick, with Finish called
 * just before the last one. Both tests work in a folder of their own and set the save folder path
 * back to empty at the end.
 */
#include "scenes/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/SaveFolder.h"
#include "support/TestSupport.h"

namespace {

// Plays `ticks` ticks of a level, holding D from the tenth, and finishes it at `time`.
void PlayRecordedRun(ReplayRecorder& recorder, const std::string& level, int ticks, float time) {
    recorder.Begin(level);
    InputSnapshot tick;
    for (int i = 0; i < ticks; ++i) {
        tick.edges.clear();
        if (i == 10) {
            tick.edges.push_back({InputEdge::KeyEdge, Key::D, true, 0});
            tick.keysDown.set(Key::D);
        }
        // Finish comes before the last Record, so the finishing tick still enters the run: 60
        // ticks played give 60 kept, not 59.
        if (i == ticks - 1) recorder.Finish(level, time);
        recorder.Record(tick);
    }
}

// The -1 for a file that does not read matches no time played here.
float KeptReplayTime(const std::string& path, size_t* ticks = nullptr) {
    Replay kept;
    if (kept.Read(path) != Replay::Status::Ok) return -1.0f;
    if (ticks) *ticks = kept.ticks.size();
    return kept.finishTime;
}

TEST(ReplayRecorder, KeepsTheLastRunAndTheFastestAsBest) {
    ScopedWorkingFolder folder;
    std::filesystem::create_directory("Save");
    SetSaveFolderPath("Save/");
    const std::string level = "Scene_LevelTwo";
    ReplayRecorder recorder;
    struct Step {
        int ticks;
        float time;
        float best;  // the best kept after this run
    };
    // The 3.0 run replaces the last replay but not the best of 2.0; the first 1.0 run replaces
    // both.
    const Step runs[] = {{120, 2.0f, 2.0f}, {180, 3.0f, 2.0f}, {60, 1.0f, 1.0f}, {60, 1.0f, 1.0f}};
    for (const Step& step : runs) {
        SCOPED_TRACE(step.time);
        PlayRecordedRun(recorder, level, step.ticks, step.time);
        EXPECT_FALSE(recorder.Recording());
        size_t lastTicks = 0;
        EXPECT_EQ(KeptReplayTime(Replay::LastPath(level), &lastTicks), step.time);
        EXPECT_EQ(lastTicks, static_cast<size_t>(step.ticks));  // the finishing tick included
        EXPECT_EQ(KeptReplayTime(Replay::BestPath(level)), step.best);
    }
    SetSaveFolderPath("");
}

TEST(ReplayRecorder, AnUnfinishedOrAnotherLevelsRunWritesNothing) {
    ScopedWorkingFolder folder;
    std::filesystem::create_directory("Save");
    SetSaveFolderPath("Save/");
    ReplayRecorder recorder;
    recorder.Begin("Scene_LevelOne");
    InputSnapshot tick;
    for (int i = 0; i < 30; ++i) recorder.Record(tick);
    recorder.Finish("Scene_LevelThree", 1.0f);  // not the level being kept
    recorder.Record(tick);
    EXPECT_TRUE(recorder.Recording());
    // The finish of another level left the recording going; Stop drops it, so the Finish after it
    // has no run to write.
    recorder.Stop("Scene_LevelOne");
    recorder.Finish("Scene_LevelOne", 1.0f);
    recorder.Record(tick);
    EXPECT_TRUE(std::filesystem::is_empty("Save"));
    SetSaveFolderPath("");
}

}  // namespace
