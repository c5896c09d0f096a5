// Watching kept runs: the level select's "WATCH BEST RUN" and the results' "WATCH" play a run
// again in its level, any key goes back, and watching writes nothing; a best run of another
// version or tick rate, or a damaged one, cannot be watched and the level select says why.
#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "InputScript.h"
#include "SimRun.h"
#include "scenes/Replay.h"
#include "scenes/SavedData.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Reference-view points of the buttons (world units at camera scale 1.5 on the 1600 x 900 view).
std::string WatchClickAt(float worldX, float worldY) {
    std::ostringstream out;
    const int x = static_cast<int>(800.0f + worldX / 1.5f), y = static_cast<int>(450.0f - worldY / 1.5f);
    out << "4 mouse " << x << ' ' << y << "\n1 mouse " << x << ' ' << y << " lmb\n2 mouse " << x << ' ' << y << "\n";
    return out.str();
}

const std::string kChooseLevelOne = WatchClickAt(-800.0f, 160.0f);
const std::string kWatchLevelOne = WatchClickAt(880.0f, -275.0f);

class WatchRun : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path save;
    rapidjson::Document dump;

    void SetUp() override {
        MirrorGameFolder(TARNWICK_SOURCE_DIR, folder.Path() / "home", MirrorFiles::Copies, false);
        save = folder.Path() / "home/Documents/Quorvel/Tarnwick";
    }
    void TearDown() override { Options() = GameOptions{}; }

    void Play(const std::string& scene, const std::string& script, int frames, float dt,
              const std::string& track = "") {
        Options() = GameOptions{};
        std::string error;
        auto parsed = ParseInputScript(script, error);
        ASSERT_TRUE(parsed) << error;
        SimOptions options;
        options.scene = scene;
        options.frames = frames;
        options.dt = dt;
        options.headless = true;
        options.dumpFile = (folder.Path() / "dump.json").string();
        if (!track.empty()) {
            options.trackObject = track;
            options.trackFile = (folder.Path() / "track.txt").string();
            options.trackBits = true;
        }
        ASSERT_EQ(RunSimulation(options, *parsed), 0);
        dump.Parse(ReadWholeFile(folder.Path() / "dump.json").c_str());
        ASSERT_TRUE(dump.IsObject());
    }

    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        for (const auto& scene : dump["scenes"].GetArray()) names.emplace_back(scene["name"].GetString());
        return names;
    }
    const rapidjson::Value* Object(const std::string& name) const {
        for (const auto& scene : dump["scenes"].GetArray())
            for (const auto& object : scene["objects"].GetArray())
                if (object["name"].GetString() == name) return &object;
        return nullptr;
    }
    // The positions of a track's lines while the object was there, in order.
    std::vector<std::string> Present() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadWholeFile(folder.Path() / "track.txt"));
        std::string line;
        while (std::getline(in, line)) {
            const size_t space = line.find(' ');
            if (space != std::string::npos && line.substr(space + 1) != "-") lines.push_back(line.substr(space + 1));
        }
        return lines;
    }
    std::string Kept(const char* file) const { return ReadWholeFile(save / file); }
};

std::string LevelOneWatchScript() {
    return ReadWholeFile(fs::path(TARNWICK_SOURCE_DIR) / "tests/integration/scripts/level_one_run.txt");
}

// The best run watched from the level select is the run itself, tick for tick to the door; a
// key brings the level select back and nothing kept has changed.
TEST_F(WatchRun, WatchingTheBestRunPlaysItToTheDoorAndAKeyReturns) {
    Play("Scene_LevelOne", LevelOneWatchScript(), 3200, 1.0f / 60.0f, "Object_Player");
    if (HasFatalFailure()) return;
    const std::vector<std::string> played = Present();
    Replay best;
    ASSERT_EQ(best.Read((save / "Replay_Scene_LevelOne_Best.replay").string()), Replay::Status::Ok);
    // Records that a finished run would change, and no last run, so a write while watching shows.
    WriteWholeFile(save / "Stats_Records.json",
                   R"({"Name": "Stats_Records", "Scene_LevelOneTotal": 99.5, "Scene_LevelOnePar": 99.5, )"
                   R"("Scene_LevelOneRecord": 99.5, "LastLevel": "Scene_Tutorial"})");
    fs::remove(save / "Replay_Scene_LevelOne_Last.replay");
    fs::remove(save / "Replay_Scene_LevelOne_Last.ghost");
    const std::string records = Kept("Stats_Records.json"), bestBytes = Kept("Replay_Scene_LevelOne_Best.replay");
    const auto expectNothingWritten = [&] {
        EXPECT_EQ(Kept("Stats_Records.json"), records);
        EXPECT_EQ(Kept("Replay_Scene_LevelOne_Best.replay"), bestBytes);
        EXPECT_FALSE(fs::exists(save / "Replay_Scene_LevelOne_Last.replay"));
        EXPECT_FALSE(fs::exists(save / "Replay_Scene_LevelOne_Last.ghost"));
    };

    // The run, the second it ends with, and a little more.
    const int runFrames = static_cast<int>(best.ticks.size()) + 90;
    std::string watch = "10\n" + kChooseLevelOne + "30\n" + kWatchLevelOne;
    Play("Scene_LevelSelect", watch + std::to_string(runFrames) + "\n", 60 + runFrames, 1.0f / 60.0f, "Object_Player");
    if (HasFatalFailure()) return;
    // The level is loaded at the end of the frame of the click, one line before its first tick.
    std::vector<std::string> watched = Present();
    ASSERT_FALSE(watched.empty());
    watched.erase(watched.begin());
    const size_t common = std::min(played.size(), watched.size());
    ASSERT_GE(common, best.ticks.size()) << "the door's tick was watched";
    for (size_t i = 0; i < common; ++i) ASSERT_EQ(watched[i], played[i]) << "frame " << i + 1 << " of the level";
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"}) << "the run's end went back";
    expectNothingWritten();

    // Stopped half-way by a key: back on the level select at once.
    Play("Scene_LevelSelect", watch + "300\n1 tap SPACE\n10\n", 60 + 311, 1.0f / 60.0f);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"});
    expectNothingWritten();
}

// The results' WATCH plays the run just finished and comes back to the results.
TEST_F(WatchRun, TheResultsWatchPlaysTheRunJustFinished) {
    // The level's script, the results, then WATCH for a few seconds and a key.
    std::string script = LevelOneWatchScript() + "\n90\n" + WatchClickAt(0.0f, -560.0f);
    const std::string watching = script + "150\n";
    Play("Scene_LevelOne", watching, 1600 + 45 + 7 + 150, 1.0f / 30.0f);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelOne"});
    EXPECT_EQ(Object("UI_Win_Watch"), nullptr);
    const std::string last = Kept("Replay_Scene_LevelOne_Last.replay");
    Play("Scene_LevelOne", watching + "1 tap ESCAPE\n10\n", 1600 + 45 + 7 + 161, 1.0f / 30.0f);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Win"});
    EXPECT_EQ(Kept("Replay_Scene_LevelOne_Last.replay"), last);
}

// Only a best run of this version and tick rate can be watched; the record stays either way.
TEST_F(WatchRun, TheLevelSelectShowsWhyABestRunCannotBeWatched) {
    Play("Scene_LevelOne", LevelOneWatchScript(), 1600, 1.0f / 30.0f);
    if (HasFatalFailure()) return;
    const std::string good = Kept("Replay_Scene_LevelOne_Best.replay");
    const auto changed = [&](const std::function<void(Replay&)>& change) {
        Replay replay;
        std::string reason;
        EXPECT_EQ(replay.Decode(good, reason), Replay::Status::Ok);
        change(replay);
        return replay.Encode();
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool watchable;
        const char* label;
    };
    const Case cases[] = {
        {"this version", good, true, "WATCH BEST RUN"},
        {"another version", changed([](Replay& r) { r.gameVersion = "0.0.9"; }), false, "BEST RUN FROM VERSION 0.0.9"},
        {"another tick rate", changed([](Replay& r) { r.ticksPerSecond = 120; }), false,
         "BEST RUN AT 120 TICKS A SECOND"},
        {"damaged", good.substr(0, good.size() - 2), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(save / "Replay_Scene_LevelOne_Best.replay", c.bytes);
        TraceCapture trace;
        Play("Scene_LevelSelect", "10\n" + kChooseLevelOne + "30\n", 60, 1.0f / 30.0f);
        if (HasFatalFailure()) return;
        const rapidjson::Value* button = Object("UI_Select_Watch1");
        const rapidjson::Value* label = Object("UI_Select_Watch1Label");
        const rapidjson::Value* best = Object("UI_Select_Best1");
        ASSERT_TRUE(button && label && best);
        EXPECT_EQ((*button)["sprite"]["doDraw"].GetBool(), c.watchable);
        EXPECT_EQ(std::string((*label)["sprite"]["text"].GetString()), c.label);
        EXPECT_NE(std::string((*best)["sprite"]["text"].GetString()), "--:--:---") << "the record stays";
        if (std::string(c.name) == "damaged") {
            EXPECT_NE(trace.Text().find("Replay | ERROR | Read | Refused"), std::string::npos);
        }
        Play("Scene_LevelSelect", "10\n" + kChooseLevelOne + "30\n" + kWatchLevelOne + "30\n", 90, 1.0f / 30.0f);
        if (HasFatalFailure()) return;
        const std::vector<std::string> expected =
            c.watchable ? std::vector<std::string>{"Scene_LevelOne"} : std::vector<std::string>{"Scene_LevelSelect"};
        EXPECT_EQ(Scenes(), expected) << "the click on the watch button";
    }
}

}  // namespace
