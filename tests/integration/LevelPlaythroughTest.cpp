// Plays each street level's committed script through its real scene, map, archetypes and
// tuning, start to exit door, and follows the skater and the level objects frame by frame.
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <tuple>

#include "LevelTestRig.h"
#include "PlayerTestRig.h"
#include "gameplay/BehaviorDeliveryPoint.h"
#include "gameplay/BehaviorLevelGoal.h"
#include "gameplay/BehaviorTimer.h"
#include "gameplay/BehaviorTurnstile.h"
#include "scenes/Replay.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

using namespace player_rig;
using level_rig::LevelFrame;
using level_rig::LevelFrames;
using level_rig::LevelProbe;
using Controller = BehaviorPlayerController;

constexpr float kTile = 128.0f;
constexpr float kPlaythroughFeet = 128.0f;  // the skater's origin is its body centre

struct LevelRun {
    const char* scene;
    const char* script;
    int frameBudget;
    float levelWidth;    // columns x 128
    float lowestFloor;   // the top of the lowest ground the skater may stand on
    int points, turnstiles;
    int thrownDeliveries;  // at least this many points served by a thrown package
    bool needsSlopeJump, needsRail, needsWallJump;
};

const LevelRun kRuns[] = {
    {"Scene_LevelOne", "level_one_run.txt", 1600, 488 * kTile, 2.5f * kTile, 14, 4, 2, true, true, false},
    {"Scene_LevelTwo", "level_two_run.txt", 1500, 432 * kTile, 3.5f * kTile, 13, 4, 3, true, true, true},
    {"Scene_LevelThree", "level_three_run.txt", 1450, 440 * kTile, 3.5f * kTile, 15, 5, 4, true, true, true},
};

// Level Two as a new player with a game pad plays it: the same route on the left stick, South,
// the left shoulder and West with the right stick aiming.
const LevelRun kGamepadRun = {"Scene_LevelTwo", "level_two_gamepad_run.txt", 1500, 432 * kTile, 3.5f * kTile, 13, 4, 3,
                              true, true, true};

// The level's scene with the probes, its committed script, at a display step of the test's choice.
class LevelPlaythroughRig {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;
    std::vector<Frame> frames;
    std::vector<LevelFrame> level;

    void Prepare() {
        // Copies, not links: the game writes some documents back (saved members, a missing
        // file's name), and that must never reach the source tree.
        MirrorGameFolder(source, folder.Path() / "home", MirrorFiles::Copies, true);
        WriteDocument("Object_Probe", R"({"Name": "Object_Probe", "BehaviorLevelNameDisplay": {}})");
        WriteDocument("Object_LevelProbe", R"({"Name": "Object_LevelProbe", "BehaviorFigureEight": {}})");
        fs::remove("Assets/JSONs/Scenes/Scene_Win.json");
        WriteDocument("Scene_Win", R"({"SceneName": "Scene_Win", "Objects": []})");
        ComponentRegistry::OverrideMaker(PlayerProbe::TypeName, &MakeManager<ComponentManager<PlayerProbe>>);
        ComponentRegistry::OverrideMaker(LevelProbe::TypeName, &MakeManager<ComponentManager<LevelProbe>>);
    }

    // The level's scene as it is, plus the two probes; then the committed script through it, for
    // the run's frame budget at 30 Hz or the same game time at another display step.
    void Play(const LevelRun& run, float dt = 1.0f / 30.0f, const std::vector<float>& sequence = {},
              const std::string& audioOut = "", const std::function<void(SimOptions&)>& adjust = {}) {
        const fs::path scene = fs::path("Assets/JSONs/Scenes") / (std::string(run.scene) + ".json");
        std::string text = ReadWholeFile(source / scene);
        const std::string objects = "\"Objects\": [";
        const size_t at = text.find(objects);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + objects.size(), R"({"Name": "Object_Probe"}, {"Name": "Object_LevelProbe"},)");
        fs::remove(scene);
        WriteWholeFile(scene, text);
        std::string error;
        auto script = ParseInputScript(ReadWholeFile(source / "tests/integration/scripts" / run.script), error);
        ASSERT_TRUE(script) << error;
        Frames().clear();
        LevelFrames().clear();
        SimOptions options;
        options.scene = run.scene;
        double step = dt;
        if (!sequence.empty()) {
            step = 0.0;
            for (float s : sequence) step += static_cast<double>(s);
            step /= static_cast<double>(sequence.size());
        }
        options.frames = static_cast<int>(std::ceil(run.frameBudget / 30.0 / step));
        options.dt = dt > 0.0f ? dt : 1.0f / 60.0f;
        options.dtSequence = sequence;
        options.audioOutFile = audioOut;
        options.headless = true;  // nothing here looks at pixels
        if (adjust) adjust(options);
        ASSERT_EQ(RunSimulation(options, *script), 0);
        frames = Frames();
        level = LevelFrames();
        ASSERT_FALSE(frames.empty());
        ASSERT_EQ(frames.size(), level.size());
    }
};

class LevelPlaythrough : public ::testing::TestWithParam<LevelRun>, protected LevelPlaythroughRig {
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }
};

TEST_P(LevelPlaythrough, TheScriptedRunServesEveryPointOpensEveryTurnstileAndFinishesWithSixHalfStars) {
    const LevelRun& run = GetParam();
    Play(run);
    if (HasFatalFailure()) return;

    const LevelFrame& first = level.front();
    EXPECT_EQ(first.customers, run.points) << "delivery points in the level";
    EXPECT_EQ(first.turnstiles, run.turnstiles) << "turnstiles in the level";

    // Falling out, or standing about before the door, fails the run.
    constexpr size_t kStuckFrames = 60;
    bool slopeJumped = false, grinded = false, wallJumped = false;
    int thrown = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (level[i].doorReached) break;
        ASSERT_GT(f.x, 0.0f) << "left the level at frame " << f.frame;
        ASSERT_LT(f.x, run.levelWidth) << "left the level at frame " << f.frame;
        ASSERT_GE(f.y - kPlaythroughFeet, run.lowestFloor - 1.0f) << "fell out of the level at frame " << f.frame;
        if (i >= kStuckFrames) {
            const Frame& before = frames[i - kStuckFrames];
            ASSERT_GT(std::hypot(f.x - before.x, f.y - before.y), kTile)
                << "stuck for two seconds at frame " << f.frame << " (x " << f.x << ", y " << f.y << ")";
        }
        slopeJumped = slopeJumped || f.vy > 1.1f * 950.0f;
        grinded = grinded || (f.onRail && f.vx > 0.0f);
        wallJumped = wallJumped || (f.wallJumpLock > 0.0f && f.vy > 0.0f);
        // A point served while the package was in flight was served by the throw.
        if (i > 0 && level[i].delivered > level[i - 1].delivered) {
            const Frame& p = frames[i - 1];
            if (p.hasPackage && !p.holdingPackage && !p.packageLanded && !p.packageParked) ++thrown;
        }
    }
    EXPECT_TRUE(slopeJumped || !run.needsSlopeJump) << "jumped off a slope";
    EXPECT_TRUE(grinded || !run.needsRail) << "grinded a rail";
    EXPECT_TRUE(wallJumped || !run.needsWallJump) << "wall-jumped";
    EXPECT_GE(thrown, run.thrownDeliveries) << "points served by a thrown package";

    // The level's last frame, before the results scene replaced it.
    const auto last = std::find_if(level.rbegin(), level.rend(), [](const LevelFrame& s) { return s.runTime >= 0; });
    ASSERT_NE(last, level.rend()) << "never finished";
    EXPECT_EQ(last->delivered, run.points) << "every point served";
    EXPECT_EQ(last->turnstilesOpened, run.turnstiles) << "every turnstile open";
    EXPECT_EQ(last->turnstilesBoosted, run.turnstiles) << "every turnstile ran through";
    EXPECT_TRUE(last->doorReached);
    EXPECT_TRUE(last->doorFinished);
    EXPECT_FALSE(last->timerRunning);
    EXPECT_GT(last->timerElapsed, 0.0f);
    EXPECT_EQ(last->rating, 6) << "the run took " << last->timerElapsed << " s";
    EXPECT_EQ(level.back().lastScene, "Scene_Win");

    rapidjson::Document records;
    records.Parse(ReadWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Records.json").c_str());
    ASSERT_TRUE(records.IsObject());
    const std::string scene = run.scene;
    ASSERT_TRUE(records.HasMember((scene + "Total").c_str()));
    EXPECT_FLOAT_EQ(records[(scene + "Total").c_str()].GetFloat(), last->timerElapsed);
    EXPECT_FLOAT_EQ(records[(scene + "Record").c_str()].GetFloat(), last->timerElapsed);
    EXPECT_STREQ(records["LastLevel"].GetString(), run.scene);
    std::printf("[ level    ] %s: scripted run %.3f s\n", run.scene, static_cast<double>(last->timerElapsed));
}

// The layers of the level's music that wait for deliveries enter one per phrase, the last of
// them before the door; every delivery is answered by the stinger within a beat.
TEST_P(LevelPlaythrough, TheMusicBuildsWithTheDeliveriesOneLayerPerPhrase) {
    const LevelRun& run = GetParam();
    Play(run);
    if (HasFatalFailure()) return;
    const size_t layers = level.front().layerStarts.size();
    ASSERT_GE(layers, 4u);
    const auto door = std::find_if(level.begin(), level.end(), [](const LevelFrame& f) { return f.doorReached; });
    ASSERT_NE(door, level.end());
    const size_t doorFrame = static_cast<size_t>(door - level.begin());
    const double beatFrames = 60.0 / level.front().tempo * 30.0;
    // The frame each delivery layer entered in (the mixer does not run here, so frames, not samples).
    std::vector<size_t> entries;
    for (size_t layer = 0; layer < layers; ++layer) {
        for (size_t i = 0; i < level.size(); ++i) {
            if (level[i].layerStarts.size() != layers || level[i].layerStarts[layer] < 0) continue;
            std::printf("[ music    ] %s: layer %zu enters in frame %zu with %d of %d delivered (door in frame %zu)\n",
                        run.scene, layer, i, level[i].delivered, run.points, doorFrame);
            if (level[i].delivered > 0) entries.push_back(i);
            break;
        }
    }
    ASSERT_EQ(entries.size(), 3u) << "three layers enter with the deliveries, before the door";
    std::sort(entries.begin(), entries.end());
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_GE(static_cast<double>(entries[i] - entries[i - 1]), 16.0 * beatFrames - 2.0) << "one layer per phrase";
    EXPECT_LT(entries.back(), doorFrame);
    // Each fill leads into an entry: a bar before it, and never more fills than entries.
    int fills = 0;
    for (size_t i = 1; i < level.size(); ++i) {
        if (level[i].fillCues <= level[i - 1].fillCues) continue;
        fills += level[i].fillCues - level[i - 1].fillCues;
        const bool leadsIn = std::any_of(entries.begin(), entries.end(), [&](size_t entry) {
            return entry > i && std::fabs(static_cast<double>(entry - i) - 4.0 * beatFrames) <= 2.0;
        });
        EXPECT_TRUE(leadsIn) << "the fill in frame " << i << " leads into no entry a bar later";
    }
    EXPECT_LE(fills, static_cast<int>(entries.size()));
    std::printf("[ music    ] %s: %d fills into %zu entries\n", run.scene, fills, entries.size());
    for (size_t i = 1; i < doorFrame; ++i) {
        if (level[i].delivered <= level[i - 1].delivered) continue;
        size_t answered = i;
        while (answered < level.size() && level[answered].stingerCues == level[i - 1].stingerCues) ++answered;
        EXPECT_LE(static_cast<double>(answered - i), beatFrames + 1.0) << "delivery in frame " << i << " unanswered";
    }
}

INSTANTIATE_TEST_SUITE_P(StreetLevels, LevelPlaythrough, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<LevelRun>& info) { return std::string(info.param.scene); });
INSTANTIATE_TEST_SUITE_P(Gamepad, LevelPlaythrough, ::testing::Values(kGamepadRun),
                         [](const ::testing::TestParamInfo<LevelRun>& info) { return std::string(info.param.scene); });

// The same script at another display rate: the same run, to the tick.
struct LevelDisplayRate {
    const char* name;
    float dt;
    std::vector<float> sequence;
    bool fullscreen;
};

const LevelDisplayRate kLevelDisplayRates[] = {
    {"At60Hz", 1.0f / 60.0f, {}, false},
    {"At144Hz", 1.0f / 144.0f, {}, false},
    {"At240Hz", 1.0f / 240.0f, {}, false},
    {"Uneven", 0.0f, {0.004f, 0.021f, 0.0125f, 0.0333f, 0.007f, 0.0167f}, false},
    {"Fullscreen", 1.0f / 60.0f, {}, true},
};

class LevelAtDisplayRates : public ::testing::TestWithParam<std::tuple<LevelRun, LevelDisplayRate>>,
                            protected LevelPlaythroughRig {
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }
};

struct LevelOutcome {
    float runTime = -1.0f;
    int delivered = 0, boosted = 0;
    std::vector<long long> layerStarts;
};

LevelOutcome OutcomeOf(const std::vector<LevelFrame>& level) {
    const auto last = std::find_if(level.rbegin(), level.rend(), [](const LevelFrame& s) { return s.runTime >= 0; });
    if (last == level.rend()) return {};
    return {last->runTime, last->delivered, last->turnstilesBoosted, last->layerStarts};
}

TEST_P(LevelAtDisplayRates, TheScriptedRunFinishesWithTheSameTimeAndDeliveries) {
    const LevelRun& run = std::get<0>(GetParam());
    const LevelDisplayRate& rate = std::get<1>(GetParam());
#if defined(__SANITIZE_ADDRESS__)
    // Two whole runs of a level take minutes under the address sanitizer; it checks the memory,
    // which the uneven steps (frames of no tick and of several) exercise alone.
    if (rate.sequence.empty()) GTEST_SKIP() << "the other rates are compared in the plain build";
#endif
    // Level One's music is mixed too: its later layers must enter on the grid of the first.
    const bool music = std::string(run.scene) == "Scene_LevelOne";
    const std::string mix = music ? (folder.Path() / "mix.wav").string() : std::string();
    Play(run, 1.0f / 30.0f, {}, mix);
    if (HasFatalFailure()) return;
    const LevelOutcome reference = OutcomeOf(level);
    ASSERT_GT(reference.runTime, 0.0f) << "the 30 Hz run finishes";
    if (rate.fullscreen) {
        // No "Fullscreen" in the settings is a first run: the game starts fullscreen (1920 x 1080 here).
        WriteWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json", R"({"Name": "Stats_Config"})");
    }
    Play(run, rate.dt, rate.sequence, mix);
    if (HasFatalFailure()) return;
    const LevelOutcome outcome = OutcomeOf(level);
    EXPECT_EQ(outcome.runTime, reference.runTime) << rate.name;
    EXPECT_EQ(outcome.delivered, run.points) << rate.name;
    EXPECT_EQ(outcome.boosted, run.turnstiles) << rate.name;
    // Without the mix on the game's clock the device's clock runs in real time: only Level One's
    // layers are compared.
    if (!music) return;
    EXPECT_EQ(outcome.layerStarts, reference.layerStarts) << rate.name << ": the layers start on the same samples";
    rapidjson::Document track;
    track.Parse(ReadWholeFile(source / "Assets/JSONs/Audio/Tracks/Scene_LevelOne/LevelSound.json").c_str());
    ASSERT_TRUE(track.IsObject());
    const long long beat = std::llround(48000.0 * 60.0 / track["LevelSound"]["Tempo"].GetDouble());
    std::vector<long long> starts;
    for (long long s : outcome.layerStarts) {
        if (s >= 0) starts.push_back(s);
    }
    ASSERT_GE(starts.size(), 3u) << "layers came in with the deliveries";
    const long long first = *std::min_element(starts.begin(), starts.end());
    for (long long s : starts) EXPECT_EQ((s - first) % beat, 0) << rate.name << ": a layer off the grid at " << s;
}

INSTANTIATE_TEST_SUITE_P(StreetLevels, LevelAtDisplayRates,
                         ::testing::Combine(::testing::ValuesIn(kRuns), ::testing::ValuesIn(kLevelDisplayRates)),
                         [](const ::testing::TestParamInfo<std::tuple<LevelRun, LevelDisplayRate>>& info) {
                             return std::string(std::get<0>(info.param).scene) + std::get<1>(info.param).name;
                         });

// The committed script recorded at 60 Hz, then its replay played at another display step: the
// same finish time to the tick and the same deliveries.
class LevelReplay : public ::testing::TestWithParam<std::tuple<LevelRun, float>>, protected LevelPlaythroughRig {
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }
};

TEST_P(LevelReplay, TheRecordedRunReplaysToTheTick) {
    const LevelRun& run = std::get<0>(GetParam());
    const float dt = std::get<1>(GetParam());
#if defined(__SANITIZE_ADDRESS__)
    // Two whole runs take minutes under the address sanitizer; the replay's memory is checked by
    // the 30 Hz step (two ticks a frame), the plain build compares every step.
    if (dt != 1.0f / 30.0f) GTEST_SKIP() << "the other steps are compared in the plain build";
#endif
    const std::string file = (folder.Path() / "run.replay").string();
    Play(run, 1.0f / 60.0f, {}, "", [&](SimOptions& options) { options.recordFile = file; });
    if (HasFatalFailure()) return;
    const LevelOutcome recorded = OutcomeOf(level);
    ASSERT_GT(recorded.runTime, 0.0f);
    Replay kept;
    ASSERT_EQ(kept.Read(file), Replay::Status::Ok);
    EXPECT_EQ(kept.level, run.scene);
    EXPECT_EQ(kept.finishTime, recorded.runTime);
    std::cout << run.scene << " replay: " << fs::file_size(file) << " bytes, " << kept.ticks.size() << " ticks\n";

    const std::string again = (folder.Path() / "again.replay").string();
    Play(run, dt, {}, "", [&](SimOptions& options) {
        options.replayFile = file;
        options.recordFile = again;  // the replayed run, as the game keeps it
    });
    if (HasFatalFailure()) return;
    const LevelOutcome replayed = OutcomeOf(level);
    EXPECT_EQ(replayed.runTime, recorded.runTime);
    EXPECT_EQ(replayed.delivered, run.points);
    EXPECT_EQ(replayed.boosted, run.turnstiles);
    Replay second;
    ASSERT_EQ(second.Read(again), Replay::Status::Ok);
    EXPECT_EQ(second.ticks.size(), kept.ticks.size()) << "the door reached in the same tick";
    EXPECT_EQ(second.Encode(), kept.Encode());
}

INSTANTIATE_TEST_SUITE_P(StreetLevels, LevelReplay,
                         ::testing::Combine(::testing::ValuesIn(kRuns),
                                            ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 1.0f / 240.0f)),
                         [](const ::testing::TestParamInfo<std::tuple<LevelRun, float>>& info) {
                             return std::string(std::get<0>(info.param).scene) + "At" +
                                    std::to_string(std::lround(1.0f / std::get<1>(info.param))) + "Hz";
                         });

// A run recorded on a game pad plays back the same whatever the player has bound since: the
// replay keeps the bindings it was played with (here the jump, the grind and a dead zone too wide
// for the run's aims all change before the playback).
class LevelGamepadReplay : public ::testing::Test, protected LevelPlaythroughRig {
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }
};

TEST_F(LevelGamepadReplay, ThePadRunReplaysToTheTickUnderOtherBindings) {
    const std::string file = (folder.Path() / "pad.replay").string();
    Play(kGamepadRun, 1.0f / 60.0f, {}, "", [&](SimOptions& options) { options.recordFile = file; });
    if (HasFatalFailure()) return;
    const LevelOutcome recorded = OutcomeOf(level);
    ASSERT_GT(recorded.runTime, 0.0f);
    EXPECT_EQ(recorded.delivered, kGamepadRun.points);

    WriteWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json",
                   R"({"Name": "Stats_Config", "Fullscreen": false, "KeyBindings": {"Jump": ["Up"]},)"
                   R"( "PadBindings": {"Jump": ["Y"], "Grind": ["A"], "Throw": ["RB"]}, "PadDeadZone": 0.9})");
    const std::string again = (folder.Path() / "again.replay").string();
    Play(kGamepadRun, 1.0f / 30.0f, {}, "", [&](SimOptions& options) {
        options.replayFile = file;
        options.recordFile = again;
    });
    if (HasFatalFailure()) return;
    const LevelOutcome replayed = OutcomeOf(level);
    EXPECT_EQ(replayed.runTime, recorded.runTime);
    EXPECT_EQ(replayed.delivered, kGamepadRun.points);
    EXPECT_EQ(replayed.boosted, kGamepadRun.turnstiles);
    Replay kept, second;
    ASSERT_EQ(kept.Read(file), Replay::Status::Ok);
    ASSERT_EQ(second.Read(again), Replay::Status::Ok);
    EXPECT_EQ(second.Encode(), kept.Encode());
    EXPECT_EQ(kept.BindingsAt(0), InputBindings::Defaults());
}

// A run played with the camera leading keeps that in its file and plays back with the camera
// leading, though this driver run would keep the plain camera: a cursor's aim depends on it.
TEST_F(LevelGamepadReplay, ARunPlayedWithTheCameraLeadingPlaysBackWithIt) {
    const std::string file = (folder.Path() / "led.replay").string();
    Play(kGamepadRun, 1.0f / 60.0f, {}, "", [&](SimOptions& options) {
        options.recordFile = file;
        options.cameraLead = true;
    });
    if (HasFatalFailure()) return;
    const std::string again = (folder.Path() / "led-again.replay").string();
    Play(kGamepadRun, 1.0f / 60.0f, {}, "", [&](SimOptions& options) {
        options.replayFile = file;
        options.recordFile = again;
    });
    if (HasFatalFailure()) return;
    Replay kept, second;
    ASSERT_EQ(kept.Read(file), Replay::Status::Ok);
    ASSERT_EQ(second.Read(again), Replay::Status::Ok);
    EXPECT_TRUE(kept.viewLeads);
    EXPECT_TRUE(second.viewLeads);
    EXPECT_EQ(second.finishTime, kept.finishTime);
    EXPECT_EQ(second.Encode(), kept.Encode());
}

}  // namespace
