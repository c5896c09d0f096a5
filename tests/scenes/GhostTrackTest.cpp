/*
 * Tests the recorded track of a run: its poses, shape changes, animation changes and turnstile
 * times, and the file they are kept in. MakeGhostRun builds a sample track and MakeGhostReplay the
 * replay that goes with it; the refusal tests then spoil one thing at a time and check the status
 * that Decode, Read or BelongsTo gives. The tests that use real files work in a scoped folder and
 * set the save folder path, which they put back to empty at the end because it outlives a single
 * test.
 */
#include "scenes/GhostTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/SaveFolder.h"
#include "scenes/ReplayRecorder.h"
#include "support/TestSupport.h"

namespace {

// A skater running right, jumping, turning round, with a throw on the second track and two
// turnstiles passed.
GhostTrack MakeGhostRun() {
    // Version and tick rate come from Replay because Decode refuses a track that differs from the
    // running game in either. The 410 replay ticks differ on purpose from the 400 poses, so mixing
    // up the two counts would show in the round trip.
    GhostTrack run;
    run.level = "Scene_LevelTwo";
    run.gameVersion = Replay::CurrentGameVersion();
    run.ticksPerSecond = Replay::CurrentTicksPerSecond();
    run.finishTime = 31.25f;
    run.replayTicks = 410;
    float x = -300.0f, y = 256.0f, vy = 0.0f;
    for (int i = 0; i < 400; ++i) {
        x += i < 300 ? 20.4f : -13.0f;
        // A vy other than zero means the skater is in the air. It loses 0.7 a tick, and landing
        // sets y back to exactly 256 and clears vy, so the poses hold flat, rising and falling
        // stretches.
        if (i == 120) vy = 21.0f;
        if (vy != 0.0f) {
            y += vy;
            vy -= 0.7f;
            if (y <= 256.0f) y = 256.0f, vy = 0.0f;
        }
        run.AddPose(x, y);
    }
    // Shapes and animations are stored as changes with the tick they begin at, in rising order.
    // The flip to scale -1 at tick 300 is where x starts to fall. The last animation is an empty
    // one without a name, which ends the throw on track 1.
    run.shapes = {{0, 0.0f, 1.0f, 1.0f}, {300, 0.0f, -1.0f, 1.0f}, {350, 0.125f, -1.0f, 1.0f}};
    run.animations = {{0, 0, true, false, 0.0f, "idle"},
                      {12, 0, true, false, 0.2f, "run"},
                      {120, 0, false, false, 0.1f, "jump"},
                      {150, 1, false, false, 0.0f, "throw"},
                      {170, 1, false, true, 0.25f, ""}};
    run.splits = {9.5f, 22.125f};
    return run;
}

// Copies the facts BelongsTo compares. Only the number of ticks matters, so their contents are
// left at the default.
Replay MakeGhostReplay(const GhostTrack& track) {
    Replay replay;
    replay.level = track.level;
    replay.gameVersion = track.gameVersion;
    replay.ticksPerSecond = track.ticksPerSecond;
    replay.finishTime = track.finishTime;
    replay.ticks.resize(track.replayTicks);
    return replay;
}

// Floats are compared exactly: AddPose has already rounded the positions, so the file must give
// back the very same values. The sizes are ASSERTs because the loops index both sides.
void ExpectSameGhost(const GhostTrack& a, const GhostTrack& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.ticksPerSecond, b.ticksPerSecond);
    EXPECT_EQ(a.finishTime, b.finishTime);
    EXPECT_EQ(a.replayTicks, b.replayTicks);
    ASSERT_EQ(a.poses.size(), b.poses.size());
    for (size_t i = 0; i < a.poses.size(); ++i) {
        ASSERT_EQ(a.poses[i].x, b.poses[i].x) << "pose " << i;
        ASSERT_EQ(a.poses[i].y, b.poses[i].y) << "pose " << i;
    }
    ASSERT_EQ(a.shapes.size(), b.shapes.size());
    for (size_t i = 0; i < a.shapes.size(); ++i) {
        EXPECT_EQ(a.shapes[i].tick, b.shapes[i].tick);
        EXPECT_EQ(a.shapes[i].rotation, b.shapes[i].rotation);
        EXPECT_EQ(a.shapes[i].scaleX, b.shapes[i].scaleX);
        EXPECT_EQ(a.shapes[i].scaleY, b.shapes[i].scaleY);
    }
    ASSERT_EQ(a.animations.size(), b.animations.size());
    for (size_t i = 0; i < a.animations.size(); ++i) {
        EXPECT_EQ(a.animations[i].tick, b.animations[i].tick);
        EXPECT_EQ(a.animations[i].track, b.animations[i].track);
        EXPECT_EQ(a.animations[i].loop, b.animations[i].loop);
        EXPECT_EQ(a.animations[i].empty, b.animations[i].empty);
        EXPECT_EQ(a.animations[i].mix, b.animations[i].mix);
        EXPECT_EQ(a.animations[i].name, b.animations[i].name);
    }
    EXPECT_EQ(a.splits, b.splits);
}

// The size bound covers the whole file: 400 poses allow just under 1200 bytes, header and change
// lists included.
TEST(GhostTrack, RoundTripKeepsEveryPoseChangeAndSplit) {
    const GhostTrack run = MakeGhostRun();
    const std::string bytes = run.Encode();
    GhostTrack back;
    std::string reason;
    ASSERT_EQ(back.Decode(bytes, reason), GhostTrack::Status::Ok) << reason;
    ExpectSameGhost(run, back);
    // Steady running and falling cost about two bytes a tick.
    EXPECT_LT(bytes.size(), run.poses.size() * 3);
}

TEST(GhostTrack, PosesAreKeptToASixteenthOfAUnit) {
    GhostTrack run;
    const float xs[] = {0.0f, 1.03f, -1.03f, 12345.678f, -0.031f, 44800.5f};
    for (float x : xs) run.AddPose(x, -x);
    for (size_t i = 0; i < run.poses.size(); ++i) {
        EXPECT_LE(std::fabs(run.poses[i].x - xs[i]), GhostTrack::PositionStep / 2.0f + 1e-3f) << xs[i];
        EXPECT_LE(std::fabs(run.poses[i].y + xs[i]), GhostTrack::PositionStep / 2.0f + 1e-3f) << xs[i];
    }
    // A value that is not a number becomes 0, and one too large is held at MaxCoordinate.
    run.AddPose(std::nanf(""), 1.0e30f);  // never a number the file cannot hold
    EXPECT_EQ(run.poses.back().x, 0.0f);
    EXPECT_EQ(run.poses.back().y, GhostTrack::MaxCoordinate);
}

TEST(GhostTrack, DamagedAndForeignFilesAreRefused) {
    const std::string good = MakeGhostRun().Encode();
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        GhostTrack::Status expected;
    };
    // Changes the track before encoding it, so the file is whole and only the changed value can be
    // the reason for refusal.
    const auto encoded = [](const std::function<void(GhostTrack&)>& change) {
        GhostTrack run = MakeGhostRun();
        change(run);
        return run.Encode();
    };
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, GhostTrack::Status::Damaged},
        {"a replay instead", [] { return MakeGhostReplay(MakeGhostRun()).Encode(); }, GhostTrack::Status::Damaged},
        {"last byte cut", [&] { return good.substr(0, good.size() - 1); }, GhostTrack::Status::Damaged},
        {"half cut", [&] { return good.substr(0, good.size() / 2); }, GhostTrack::Status::Damaged},
        {"byte added", [&] { return good + "x"; }, GhostTrack::Status::Damaged},
        {"another game version", [&] { return encoded([](GhostTrack& r) { r.gameVersion = "0.0.9"; }); },
         GhostTrack::Status::OtherVersion},
        {"another tick length", [&] { return encoded([](GhostTrack& r) { r.ticksPerSecond = 120; }); },
         GhostTrack::Status::OtherTick},
        {"level name leaving the folder", [&] { return encoded([](GhostTrack& r) { r.level = "../x"; }); },
         GhostTrack::Status::Damaged},
        {"animation on a track out of range", [&] {
             return encoded([](GhostTrack& r) { r.animations[1].track = 9; });
         }, GhostTrack::Status::Damaged},
        {"animations out of order", [&] {
             // Swapping these two puts tick 120 before tick 12.
             return encoded([](GhostTrack& r) { std::swap(r.animations[1], r.animations[2]); });
         }, GhostTrack::Status::Damaged},
        {"shape after the last tick", [&] { return encoded([](GhostTrack& r) { r.shapes.back().tick = 9999; }); },
         GhostTrack::Status::Damaged},
        {"turnstile time not a number", [&] { return encoded([](GhostTrack& r) { r.splits[1] = std::nanf(""); }); },
         GhostTrack::Status::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GhostTrack read;
        std::string reason;
        EXPECT_EQ(read.Decode(c.bytes(), reason), c.expected);
        EXPECT_FALSE(reason.empty());
    }
}

// Tries all eight bits of each seventh byte, which keeps the run short. The answer must be Damaged
// even where the flip lands in the version or tick rate, so damage has to be noticed before those
// are compared.
TEST(GhostTrack, EveryFlippedBitIsRefused) {
    const std::string good = MakeGhostRun().Encode();
    for (size_t at = 0; at < good.size(); at += 7) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            bad[at] = static_cast<char>(bad[at] ^ (1 << bit));
            GhostTrack read;
            std::string reason;
            ASSERT_EQ(read.Decode(bad, reason), GhostTrack::Status::Damaged) << "byte " << at << " bit " << bit;
        }
    }
}

// A ghost races only beside the replay it was recorded with.
TEST(GhostTrack, BelongsOnlyToItsOwnReplay) {
    // Each change below is made to a fresh matching replay, so one difference alone must be
    // enough. Times are compared without tolerance: 31.2501 is not 31.25.
    const GhostTrack run = MakeGhostRun();
    EXPECT_TRUE(run.BelongsTo(MakeGhostReplay(run)));
    const std::vector<std::pair<const char*, std::function<void(Replay&)>>> others = {
        {"another level", [](Replay& r) { r.level = "Scene_LevelOne"; }},
        {"another version", [](Replay& r) { r.gameVersion = "0.0.9"; }},
        {"another tick rate", [](Replay& r) { r.ticksPerSecond = 30; }},
        {"another time", [](Replay& r) { r.finishTime = 31.2501f; }},
        {"one tick more", [](Replay& r) { r.ticks.emplace_back(); }},
    };
    for (const auto& [name, change] : others) {
        Replay other = MakeGhostReplay(run);
        change(other);
        EXPECT_FALSE(run.BelongsTo(other)) << name;
    }
}

TEST(GhostTrack, RefusedFileGetsATraceLineNamingIt) {
    ScopedWorkingFolder folder;
    SetSaveFolderPath("Save/");
    std::filesystem::create_directory("Save");
    const std::string path = GhostTrack::BestPath("Scene_LevelTwo");
    EXPECT_EQ(std::filesystem::path(path).filename(), "Replay_Scene_LevelTwo_Best.ghost");
    // The good file is written and read back first, so the later refusal can only come from the
    // five bytes cut off. A file that was never there is Missing, not Damaged.
    ASSERT_TRUE(MakeGhostRun().Write(path));
    GhostTrack back;
    EXPECT_EQ(back.Read(path), GhostTrack::Status::Ok);
    const std::string good = ReadWholeFile(path);
    WriteWholeFile(path, good.substr(0, good.size() - 5));
    TraceCapture trace;
    EXPECT_EQ(back.Read(path), GhostTrack::Status::Damaged);
    EXPECT_NE(trace.Text().find("GhostTrack | ERROR | Read | Refused \"" + path + "\""), std::string::npos)
        << trace.Text();
    EXPECT_EQ(GhostTrack().Read(GhostTrack::LastPath("Scene_Tutorial")), GhostTrack::Status::Missing);
    SetSaveFolderPath("");
}

// The recorder writes the track beside each replay it writes, and leaves the best's alone when
// the best replay stays.
TEST(GhostTrack, RecorderWritesTheTrackBesideEachReplay) {
    ScopedWorkingFolder folder;
    std::filesystem::create_directory("Save");
    SetSaveFolderPath("Save/");
    const std::string level = "Scene_LevelOne";
    ReplayRecorder recorder;
    // Plays one run, adding a pose and recording an input on each tick. Finish is called on the
    // last tick, before its Record; once both have run the recorder must hold no track. firstX
    // marks the run, so the files read later show which one they came from.
    const auto play = [&](int ticks, float time, float firstX) {
        recorder.Begin(level);
        InputSnapshot tick;
        for (int i = 0; i < ticks; ++i) {
            ASSERT_NE(recorder.Track(), nullptr);
            recorder.Track()->AddPose(firstX + static_cast<float>(i), 0.0f);
            if (i == ticks - 1) recorder.Finish(level, time);
            recorder.Record(tick);
        }
        EXPECT_EQ(recorder.Track(), nullptr);
    };
    // The first run is both best and last. The second takes 2.0 against 1.5, so it may replace
    // only the last: the best track must still have 90 poses starting at 100, the last 120
    // starting at 500.
    play(90, 1.5f, 100.0f);
    play(120, 2.0f, 500.0f);  // slower: the best stays
    GhostTrack best, last;
    Replay bestReplay, lastReplay;
    ASSERT_EQ(best.Read(GhostTrack::BestPath(level)), GhostTrack::Status::Ok);
    ASSERT_EQ(last.Read(GhostTrack::LastPath(level)), GhostTrack::Status::Ok);
    ASSERT_EQ(bestReplay.Read(Replay::BestPath(level)), Replay::Status::Ok);
    ASSERT_EQ(lastReplay.Read(Replay::LastPath(level)), Replay::Status::Ok);
    EXPECT_TRUE(best.BelongsTo(bestReplay));
    EXPECT_TRUE(last.BelongsTo(lastReplay));
    EXPECT_FALSE(best.BelongsTo(lastReplay));
    ASSERT_EQ(best.poses.size(), 90u);
    EXPECT_EQ(best.poses.front().x, 100.0f);
    ASSERT_EQ(last.poses.size(), 120u);
    EXPECT_EQ(last.poses.front().x, 500.0f);
    SetSaveFolderPath("");
}

}  // namespace
