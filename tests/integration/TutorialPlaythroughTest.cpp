// Plays the committed tutorial script through the tutorial scene with its real map, archetypes
// and tuning, and follows the skater frame by frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sndfile.h>

#include "LevelTestRig.h"
#include "engine/RandomSource.h"
#include "PlayerTestRig.h"
#include "gameplay/StarRating.h"
#include "support/TestPlatform.h"

namespace {

using namespace player_rig;
using namespace level_rig;
using Controller = BehaviorPlayerController;

// The game clamps each step to 1/30 s, so a machine running at 30 frames per second plays
// these exact steps; the larger step halves the frames the run needs.
constexpr float kDt = 1.0f / 30.0f;
constexpr int kFrameBudget = 110;

constexpr float kTile = 128.0f;
constexpr float kTutorialFeet = 128.0f;
constexpr float kFloorTop = 4.5f * kTile;     // the top of the ground under the whole level
constexpr float kLevelWidth = 130.0f * kTile;
constexpr float kFirstBlockLeft = 13.5f * kTile;  // the one-tile block of the first hop
constexpr float kFirstBlockRight = 14.5f * kTile;

class TutorialPlaythrough : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;

    void SetUp() override {
        MirrorGameFolder(source, folder.Path() / "home", MirrorFiles::Links, false);
        // The tutorial scene as it is, plus the probe object.
        const fs::path scene = "Assets/JSONs/Scenes/Scene_Tutorial.json";
        std::string text = ReadWholeFile(source / scene);
        const std::string objects = "\"Objects\": [";
        const size_t at = text.find(objects);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + objects.size(), R"({"Name": "Object_Probe"}, {"Name": "Object_LevelProbe"},)");
        fs::remove(scene);
        WriteWholeFile(scene, text);
        WriteDocument("Object_Probe", R"({"Name": "Object_Probe", "BehaviorLevelNameDisplay": {}})");
        WriteDocument("Object_LevelProbe", R"({"Name": "Object_LevelProbe", "BehaviorFigureEight": {}})");
        ComponentRegistry::OverrideMaker(PlayerProbe::TypeName, &MakeManager<ComponentManager<PlayerProbe>>);
        ComponentRegistry::OverrideMaker(LevelProbe::TypeName, &MakeManager<ComponentManager<LevelProbe>>);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }

    // Plays a committed script through the tutorial and returns the probe's record.
    std::vector<Frame> Play(const char* scriptName, int frameBudget, const std::string& audioOut = "") {
        std::string error;
        auto script = ParseInputScript(ReadWholeFile(source / "tests/integration/scripts" / scriptName), error);
        EXPECT_TRUE(script) << error;
        if (!script) return {};
        Frames().clear();
        LevelFrames().clear();
        SimOptions options;
        options.scene = "Scene_Tutorial";
        options.frames = frameBudget;
        options.dt = kDt;
        options.headless = true;
        options.audioOutFile = audioOut;
        // The skater's sounds vary at random; one sequence of them, so the mix is the same run
        // after run and its loudness checks cannot come and go.
        RandomSource::For(RandomSource::Purpose::SoundVariation).Seed(25);
        RandomSource::For(RandomSource::Purpose::Particles).Seed(25);
        EXPECT_EQ(RunSimulation(options, *script), 0);
        return Frames();
    }
};

TEST_F(TutorialPlaythrough, TheScriptedRunStopsThenHopsTheFirstBlockWithoutFallingOut) {
    const std::vector<Frame> frames = Play("tutorial_run_and_first_hop.txt", kFrameBudget);
    ASSERT_FALSE(frames.empty());

    bool moved = false, stopped = false;
    float furthest = 0.0f;
    for (const Frame& f : frames) {
        ASSERT_GE(f.y - kTutorialFeet, kFloorTop - kTile) << "fell through the floor at frame " << f.frame;
        ASSERT_GT(f.x, 0.0f) << "left the level at frame " << f.frame;
        ASSERT_LT(f.x, kLevelWidth) << "left the level at frame " << f.frame;
        moved = moved || f.vx > 0.0f;
        // The stop has to come before the hop.
        stopped = stopped || (moved && f.vx == 0.0f && f.moveMode == Controller::Grounded && f.x < kFirstBlockLeft);
        furthest = std::max(furthest, f.x);
    }
    EXPECT_TRUE(stopped) << "the run comes to a stop before the first block";
    const Frame& last = frames.back();
    EXPECT_GT(last.x, kFirstBlockRight) << "got no further than x = " << furthest;
    EXPECT_EQ(last.moveMode, Controller::Grounded);
    EXPECT_NEAR(last.y - kTutorialFeet, kFloorTop, 1.0f) << "back on the floor behind the block";
}

// The whole tutorial: through the shaft, along the rail, a throw up to the customer on the
// ledge, through the turnstile with its boost and on to the exit door, which rates and records
// the run.
TEST_F(TutorialPlaythrough, TheFullScriptedRunReachesTheExitDoorWithoutFallingOut) {
    constexpr int kFullBudget = 520;
    constexpr float kDoorX = 124.0f * kTile;
    constexpr float kShaftLeft = 65.5f * kTile, kShaftRight = 68.5f * kTile, kShaftTop = 11.5f * kTile;
    constexpr float kRailLeft = 88.5f * kTile, kRailRight = 100.5f * kTile;
    const std::vector<Frame> frames = Play("tutorial_run.txt", kFullBudget);
    ASSERT_FALSE(frames.empty());

    constexpr float kRailTop = 7.5f * kTile;  // the ground on both sides of the pit
    bool wallJumpedInShaft = false, climbedShaft = false, grinded = false, threw = false;
    int throws = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        ASSERT_GT(f.x, 0.0f) << "left the level at frame " << f.frame;
        ASSERT_LT(f.x, kLevelWidth) << "left the level at frame " << f.frame;
        ASSERT_GE(f.y - kTutorialFeet, kFloorTop - kTile) << "fell through the floor at frame " << f.frame;
        if (f.x > kRailLeft && f.x < kRailRight) {
            ASSERT_GE(f.y - kTutorialFeet, kRailTop - kTile) << "fell into the pit at frame " << f.frame;
        }
        const bool inShaft = f.x > kShaftLeft && f.x < kShaftRight;
        wallJumpedInShaft = wallJumpedInShaft || (inShaft && f.wallJumpLock > 0.0f && f.vy > 0.0f);
        climbedShaft = climbedShaft || (f.moveMode == Controller::Grounded && f.y - kTutorialFeet >= kShaftTop - 1.0f);
        grinded = grinded || (f.onRail && f.x > kRailLeft && f.x < kRailRight && f.vx > 0.0f);
        threw = threw || (f.hasPackage && f.packageVx > 0.0f && f.packageVy > 0.0f);
        if (i > 0 && frames[i - 1].holdingPackage && !f.holdingPackage) ++throws;
    }
    EXPECT_TRUE(wallJumpedInShaft) << "wall-jumped up the shaft";
    EXPECT_TRUE(climbedShaft) << "stood on top of the shaft";
    EXPECT_TRUE(grinded) << "grinded the rail over the pit";
    EXPECT_TRUE(threw) << "threw the package up toward the delivery point";
    EXPECT_EQ(throws, 1) << "one throw serves the customer";
    const Frame& last = frames.back();
    EXPECT_NEAR(last.x, kDoorX, 2.0f * kTile) << "ends at the exit door";
    EXPECT_EQ(last.moveMode, Controller::Victory);

    const std::vector<LevelFrame>& level = LevelFrames();
    ASSERT_FALSE(level.empty());
    const auto doorFrame = std::find_if(level.begin(), level.end(), [](const LevelFrame& f) { return f.doorReached; });
    ASSERT_NE(doorFrame, level.end()) << "reached the exit door";
    const auto finished = std::find_if(level.rbegin(), level.rend(), [](const LevelFrame& f) { return f.doorFinished; });
    ASSERT_NE(finished, level.rend()) << "the door finished the level";
    // Every customer served before the turnstile, which boosted the skater once.
    EXPECT_GT(doorFrame->customers, 0);
    EXPECT_EQ(doorFrame->delivered, doorFrame->customers);
    EXPECT_TRUE(doorFrame->opened);
    EXPECT_EQ(finished->boosts, 1);
    // The open turnstile's hum runs at the tutorial music's tempo over its own 120.
    rapidjson::Document music;
    music.Parse(ReadWholeFile(source / "Assets/JSONs/Audio/Tracks/Scene_Tutorial/LevelSound.json").c_str());
    ASSERT_TRUE(music.IsObject());
    EXPECT_FLOAT_EQ(finished->openIdleFrequency, music["LevelSound"]["Tempo"].GetFloat() / 120.0f);
    // The clock stopped at the door and holds the run's time.
    const float runTime = doorFrame->timerElapsed;
    EXPECT_FALSE(finished->timerRunning);
    EXPECT_FLOAT_EQ(finished->timerElapsed, runTime);
    EXPECT_FLOAT_EQ(finished->runTime, runTime);
    std::printf("scripted tutorial run: %.3f s\n", runTime);

    rapidjson::Document records;
    records.Parse(ReadWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Records.json").c_str());
    ASSERT_TRUE(records.IsObject());
    ASSERT_TRUE(records.HasMember("Scene_TutorialRecord"));
    EXPECT_FLOAT_EQ(records["Scene_TutorialTotal"].GetFloat(), runTime);
    EXPECT_FLOAT_EQ(records["Scene_TutorialRecord"].GetFloat(), runTime);
    EXPECT_STREQ(records["LastLevel"].GetString(), "Scene_Tutorial");

    // The rating is the one the time earns against the tutorial's own par times, and the
    // scripted run, a good player's run, earns all three stars with P1 close above it.
    rapidjson::Document sceneFile;
    sceneFile.Parse(ReadWholeFile(source / "Assets/JSONs/Scenes/Scene_Tutorial.json").c_str());
    ASSERT_TRUE(sceneFile.IsObject());
    ParTimes pars{};
    bool found = false;
    for (const JsonValue& entry : sceneFile["Objects"].GetArray()) {
        if (!entry.HasMember("ParTimes")) continue;
        const auto& list = entry["ParTimes"].GetArray();
        ASSERT_EQ(list.Size(), 3u);
        for (rapidjson::SizeType i = 0; i < 3; ++i) {
            pars[i] = {list[i][0].GetFloat(), list[i][1].GetFloat(), list[i][2].GetFloat()};
        }
        found = true;
    }
    ASSERT_TRUE(found) << "the tutorial has par times";
    const float p1 = ParSeconds(pars[0]), p2 = ParSeconds(pars[1]), p3 = ParSeconds(pars[2]);
    EXPECT_EQ(finished->rating, StarRating(runTime, pars));
    EXPECT_EQ(finished->rating, 6) << "the scripted run beats P1 = " << p1;
    EXPECT_LT(p1, runTime * 1.1f) << "P1 stays a little above the scripted run";
    EXPECT_LT(p1, p2);
    EXPECT_LT(p2, p3);
    EXPECT_FLOAT_EQ(records["Scene_TutorialPar"].GetFloat(), p1);
}

// The tutorial's music in the rendered mix: the first layers start together, the delivery on
// the ledge brings in one more on the beat grid, to the sample, and the mix gets louder.
TEST_F(TutorialPlaythrough, TheDeliveryBringsInOneMoreMusicLayerOnTheBeat) {
    testplatform::LinkFolder(source / "Assets" / "Audio", "Assets/Audio");
    constexpr int kBudget = 672;  // the delivery, then up to a whole phrase to its entry, then a little
    constexpr long kFrameSamples = 1600;  // 48000 / 30
    const std::vector<Frame> frames = Play("tutorial_delivery.txt", kBudget, "tutorial.wav");
    ASSERT_FALSE(frames.empty());
    const std::vector<LevelFrame>& level = LevelFrames();
    // The level starts a frame or so after the driver (the boot scene hands over to it).
    ASSERT_GE(level.size(), static_cast<size_t>(kBudget - 2));
    const long lateStart = kBudget - static_cast<long>(level.size());
    const LevelFrame& last = level.back();
    EXPECT_FALSE(last.doorReached) << "stays in the level";

    rapidjson::Document music;
    music.Parse(ReadWholeFile(source / "Assets/JSONs/Audio/Tracks/Scene_Tutorial/LevelSound.json").c_str());
    ASSERT_TRUE(music.IsObject());
    const double tempo = music["LevelSound"]["Tempo"].GetDouble();
    const long long beat = std::llround(48000.0 * 60.0 / tempo);
    ASSERT_EQ(static_cast<double>(beat), 48000.0 * 60.0 / tempo) << "a whole number of samples per beat";

    // The layers playing from the start (set going on the first beat), all from the same sample.
    const auto playing = [](const LevelFrame& f) {
        return std::any_of(f.layerStarts.begin(), f.layerStarts.end(), [](long long s) { return s >= 0; });
    };
    const auto firstPlaying = std::find_if(level.begin(), level.end(), playing);
    ASSERT_NE(firstPlaying, level.end()) << "the music plays";
    EXPECT_LT(firstPlaying - level.begin(), 2 * 18) << "from the level's first beats";
    const LevelFrame& first = *firstPlaying;
    std::vector<size_t> opening;
    for (size_t i = 0; i < first.layerStarts.size(); ++i) {
        if (first.layerStarts[i] >= 0) opening.push_back(i);
    }
    ASSERT_GE(opening.size(), 2u);
    const long long start = first.layerStarts[opening[0]];
    for (size_t i : opening) EXPECT_EQ(first.layerStarts[i], start) << "layer " << i;
    EXPECT_LE(start, lateStart * kFrameSamples + 2 * beat) << "the music starts with the level";

    // Served once; before that nothing else starts.
    const auto served = std::find_if(level.begin(), level.end(), [](const LevelFrame& f) { return f.delivered == 1; });
    ASSERT_NE(served, level.end());
    const long servedFrame = static_cast<long>(served - level.begin()) + 1 + lateStart;  // the driver's frame
    for (auto f = firstPlaying; f < served; ++f) ASSERT_EQ(f->layerStarts, first.layerStarts);
    std::vector<size_t> entered;
    for (size_t i = 0; i < last.layerStarts.size(); ++i) {
        if (first.layerStarts[i] < 0 && last.layerStarts[i] >= 0) entered.push_back(i);
    }
    ASSERT_EQ(entered.size(), 1u) << "one more layer for one delivery";
    const long long entry = last.layerStarts[entered[0]];
    for (size_t i : opening) EXPECT_EQ(last.layerStarts[i], start) << "the opening layers keep playing";
    EXPECT_GT(entry, servedFrame * kFrameSamples) << "enters after the delivery";
    EXPECT_EQ((entry - start) % beat, 0) << "on the beat grid of the layers playing, to the sample";
    std::printf("layers start at sample %lld; the delivery in frame %ld (sample %ld); the new layer at sample %lld, "
                "%lld beats in\n", start, servedFrame, servedFrame * kFrameSamples, entry, (entry - start) / beat);

    // Louder with the new layer: four beats of the mix just before its entry against the four
    // beats from it, the skater standing still in both; in full and below 200 Hz, where the
    // effects are quiet.
    SF_INFO info{};
    SNDFILE* file = sf_open("tutorial.wav", SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> mix(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, mix.data(), info.frames);
    sf_close(file);
    ASSERT_EQ(info.channels, 2);
    ASSERT_LE(entry + 4 * beat, info.frames);
    // The sources' faders start 8 dB up; the music is set to land at unity under them, so the
    // whole mix (music, the skater and the customer) never goes past full scale.
    float peak = 0.0f;
    for (float sample : mix) peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(peak, 1.0f) << "the mix clips";
    // Mono, and its low band through a one-pole low-pass at 200 Hz.
    std::vector<double> full(static_cast<size_t>(info.frames)), low(full.size());
    const double a = 1.0 - std::exp(-2.0 * 3.14159265358979 * 200.0 / 48000.0);
    double y = 0.0;
    for (size_t i = 0; i < full.size(); ++i) {
        full[i] = 0.5 * (static_cast<double>(mix[2 * i]) + mix[2 * i + 1]);
        y += a * (full[i] - y);
        low[i] = y;
    }
    const auto rmsDb = [](const std::vector<double>& signal, long long from, long long count) {
        double sum = 0.0;
        for (long long i = from; i < from + count; ++i) sum += signal[static_cast<size_t>(i)] * signal[static_cast<size_t>(i)];
        return 10.0 * std::log10(sum / static_cast<double>(count) + 1e-20);
    };
    const double before = rmsDb(full, entry - 4 * beat, 4 * beat), after = rmsDb(full, entry, 4 * beat);
    const double lowBefore = rmsDb(low, entry - 4 * beat, 4 * beat), lowAfter = rmsDb(low, entry, 4 * beat);
    std::printf("mix RMS %.2f dB before the new layer, %.2f dB with it; below 200 Hz %.2f dB, %.2f dB\n", before,
                after, lowBefore, lowAfter);
    // The opening layers already drive the master compressor, so the new one adds little.
    EXPECT_GT(after, before);
    EXPECT_GT(lowAfter, lowBefore);
}

}  // namespace
