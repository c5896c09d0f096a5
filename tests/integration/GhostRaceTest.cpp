// Races Level One's committed run against its own best and against slower and faster runs:
// the ghost follows the best run's track, changes nothing in the player's run, shows the time
// against it at each turnstile, stays away when the option is off, and a damaged or foreign
// best run races no ghost while the level still plays to its end.
#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>

#include "InputScript.h"
#include "SimRun.h"
#include "gameplay/GhostRunner.h"
#include "scenes/GhostTrack.h"
#include "scenes/Replay.h"
#include "scenes/SavedData.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kGhostLevel = "Scene_LevelOne";
constexpr int kGhostRunFrames = 1600;  // the committed script's budget at 30 Hz

std::string CommittedGhostScript() {
    return ReadWholeFile(fs::path(TARNWICK_SOURCE_DIR) / "tests/integration/scripts/level_one_run.txt");
}

// The committed run with the skater standing still for 0.4 s after the first throw.
std::string SlowerGhostScript() {
    std::string text = CommittedGhostScript();
    const size_t throwLine = text.find("lmb");
    const size_t lineEnd = throwLine == std::string::npos ? std::string::npos : text.find('\n', throwLine);
    if (lineEnd == std::string::npos) return text;
    return text.insert(lineEnd + 1, "12\n");
}

struct GhostRunFiles {
    std::string replay, ghost;
};

class GhostRace : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path save;

    void TearDown() override { Options() = GameOptions{}; }
    void SetUp() override {
        MirrorGameFolder(TARNWICK_SOURCE_DIR, folder.Path() / "home", MirrorFiles::Copies, false);
        save = folder.Path() / "home/Documents/Quorvel/Tarnwick";
    }

    // Plays `script` in the level at 30 Hz; `track` names an object followed frame by frame.
    void Play(const std::string& script, int frames = kGhostRunFrames, const std::string& track = "",
              const std::string& dump = "") {
        // Each run starts as a fresh game would, whatever an earlier one in this process loaded.
        Options() = GameOptions{};
        std::string error;
        auto parsed = ParseInputScript(script, error);
        ASSERT_TRUE(parsed) << error;
        SimOptions options;
        options.scene = kGhostLevel;
        options.frames = frames;
        options.dt = 1.0f / 30.0f;
        options.headless = true;
        if (!track.empty()) {
            options.trackObject = track;
            options.trackFile = (folder.Path() / "track.txt").string();
            options.trackBits = true;
        }
        options.dumpFile = dump;
        ASSERT_EQ(RunSimulation(options, *parsed), 0);
    }

    std::string Tracked() const { return ReadWholeFile(folder.Path() / "track.txt"); }

    float Recorded(const char* key) const {
        rapidjson::Document records;
        records.Parse(ReadWholeFile(save / "Stats_Records.json").c_str());
        const std::string name = std::string(kGhostLevel) + key;
        return records.IsObject() && records.HasMember(name.c_str()) ? records[name.c_str()].GetFloat() : -1.0f;
    }

    fs::path BestReplay() const { return save / ("Replay_" + std::string(kGhostLevel) + "_Best.replay"); }
    fs::path BestGhost() const { return save / ("Replay_" + std::string(kGhostLevel) + "_Best.ghost"); }
    fs::path LastGhost() const { return save / ("Replay_" + std::string(kGhostLevel) + "_Last.ghost"); }

    GhostRunFiles KeepBest() const { return {ReadWholeFile(BestReplay()), ReadWholeFile(BestGhost())}; }
    void PutBest(const GhostRunFiles& files) const {
        WriteWholeFile(BestReplay(), files.replay);
        WriteWholeFile(BestGhost(), files.ghost);
    }

    static GhostTrack DecodedGhost(const std::string& bytes) {
        GhostTrack track;
        std::string reason;
        EXPECT_EQ(track.Decode(bytes, reason), GhostTrack::Status::Ok) << reason;
        return track;
    }

    // The dumped level's object of that name; null when it is not there.
    static const rapidjson::Value* DumpedObject(const rapidjson::Document& dump, const char* name) {
        for (const auto& scene : dump["scenes"].GetArray()) {
            for (const auto& object : scene["objects"].GetArray())
                if (object.HasMember("name") && std::string(object["name"].GetString()) == name) return &object;
        }
        return nullptr;
    }
};

// Each frame's line of a track: "<frame> <x> <y> <vx> <vy>" as float bits, or "<frame> -".
struct GhostTrackLine {
    bool present = false;
    float x = 0.0f, y = 0.0f;
};

std::vector<GhostTrackLine> GhostTrackLines(const std::string& text) {
    std::vector<GhostTrackLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, x, y;
        words >> frame >> x >> y;
        GhostTrackLine parsed;
        if (x != "-" && !y.empty()) {
            const std::uint32_t xb = static_cast<std::uint32_t>(std::stoul(x, nullptr, 16));
            const std::uint32_t yb = static_cast<std::uint32_t>(std::stoul(y, nullptr, 16));
            std::memcpy(&parsed.x, &xb, sizeof xb);
            std::memcpy(&parsed.y, &yb, sizeof yb);
            parsed.present = true;
        }
        lines.push_back(parsed);
    }
    return lines;
}

TEST_F(GhostRace, TheGhostFollowsTheBestRunAndChangesNothingInThePlayers) {
    const std::string script = CommittedGhostScript();
    Play(script, kGhostRunFrames, "Object_Player");
    if (HasFatalFailure()) return;
    const std::string alone = Tracked();
    const float aloneTime = Recorded("Total");
    ASSERT_GT(aloneTime, 0.0f);
    Replay best;
    GhostTrack ghost;
    ASSERT_EQ(best.Read(BestReplay().string()), Replay::Status::Ok);
    ASSERT_EQ(ghost.Read(BestGhost().string()), GhostTrack::Status::Ok);
    EXPECT_TRUE(ghost.BelongsTo(best));
    EXPECT_GE(ghost.splits.size(), 1u);
    std::cout << kGhostLevel << " best run: replay " << fs::file_size(BestReplay()) << " bytes, ghost "
              << fs::file_size(BestGhost()) << " bytes, " << ghost.poses.size() << " poses\n";

    // Raced by its own ghost, the run is the same to the bit, frame by frame.
    Play(script, kGhostRunFrames, "Object_Player");
    if (HasFatalFailure()) return;
    const std::string raced = Tracked();
    if (raced != alone) {
        const auto differs = std::mismatch(raced.begin(), raced.end(), alone.begin(), alone.end());
        const size_t line = static_cast<size_t>(std::count(raced.begin(), differs.first, '\n')) + 1;
        ADD_FAILURE() << "the raced run left the lone run's track at frame " << line;
    }
    EXPECT_EQ(Recorded("Total"), aloneTime);
    EXPECT_EQ(Recorded("Record"), aloneTime);

    // And the ghost was where the skater was, on every frame the level ran.
    Play(script, kGhostRunFrames, "Object_Ghost");
    if (HasFatalFailure()) return;
    const std::vector<GhostTrackLine> player = GhostTrackLines(alone);
    const std::vector<GhostTrackLine> racer = GhostTrackLines(Tracked());
    ASSERT_EQ(player.size(), racer.size());
    size_t racedFrames = 0;
    for (size_t i = 0; i < player.size(); ++i) {
        ASSERT_EQ(player[i].present, racer[i].present) << "frame " << i + 1;
        if (!player[i].present) continue;
        ++racedFrames;
        ASSERT_NEAR(racer[i].x, player[i].x, GhostTrack::PositionStep) << "frame " << i + 1;
        ASSERT_NEAR(racer[i].y, player[i].y, GhostTrack::PositionStep) << "frame " << i + 1;
    }
    EXPECT_GT(racedFrames, 600u);
}

// Slower than the ghost shows a plus, faster a minus: the player's time at the turnstile
// against the ghost's, as each run's own track kept it.
TEST_F(GhostRace, TheSplitAtATurnstileIsThePlayersTimeAgainstTheGhosts) {
#if defined(__SANITIZE_ADDRESS__)
    // Six runs take minutes under the address sanitizer; the ghost's memory is checked by the
    // other cases here, the plain build checks the splits.
    GTEST_SKIP() << "the splits are checked in the plain build";
#endif
    struct Case {
        const char* name;
        std::function<std::string()> best, player;
        char sign;
    };
    const Case cases[] = {
        {"slower than the ghost", CommittedGhostScript, SlowerGhostScript, '+'},
        {"faster than the ghost", SlowerGhostScript, CommittedGhostScript, '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* file : {"Stats_Records.json"}) fs::remove(save / file);
        for (const fs::path& kept : {BestReplay(), BestGhost(), LastGhost()}) fs::remove(kept);
        Play(c.best());
        if (HasFatalFailure()) return;
        const GhostRunFiles best = KeepBest();
        Play(c.player());
        if (HasFatalFailure()) return;
        const GhostTrack ghost = DecodedGhost(best.ghost);
        const GhostTrack mine = DecodedGhost(ReadWholeFile(LastGhost()));
        ASSERT_GE(ghost.splits.size(), 1u);
        ASSERT_EQ(mine.splits.size(), ghost.splits.size());
        const std::string expected = GhostRunner::SplitText(mine.splits[0], ghost.splits[0]);
        ASSERT_EQ(expected[0], c.sign) << expected;

        // Again against the first best, stopped two seconds after the first turnstile.
        PutBest(best);
        const int frames = static_cast<int>(std::ceil(mine.splits[0] * 30.0f)) + 60;
        const std::string dumpFile = (folder.Path() / "split.json").string();
        Play(c.player(), frames, "", dumpFile);
        if (HasFatalFailure()) return;
        rapidjson::Document dump;
        dump.Parse(ReadWholeFile(dumpFile).c_str());
        ASSERT_TRUE(dump.IsObject());
        const rapidjson::Value* split = DumpedObject(dump, GhostRunner::SplitArchetype);
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(std::string((*split)["sprite"]["text"].GetString()), expected);
    }
}

TEST_F(GhostRace, TheGhostOptionIsHonoured) {
    Play(CommittedGhostScript());
    if (HasFatalFailure()) return;
    struct Case {
        const char* settings;
        bool ghost;
    };
    const Case cases[] = {
        {R"({"Name": "Stats_Config", "Fullscreen": false})", true},
        {R"({"Name": "Stats_Config", "Fullscreen": false, "Ghost": true})", true},
        {R"({"Name": "Stats_Config", "Fullscreen": false, "Ghost": false})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteWholeFile(save / "Stats_Config.json", c.settings);
        const std::string dumpFile = (folder.Path() / "option.json").string();
        Play(CommittedGhostScript(), 90, "", dumpFile);
        if (HasFatalFailure()) return;
        rapidjson::Document dump;
        dump.Parse(ReadWholeFile(dumpFile).c_str());
        ASSERT_TRUE(dump.IsObject());
        EXPECT_EQ(DumpedObject(dump, GhostRunner::GhostArchetype) != nullptr, c.ghost);
        EXPECT_EQ(DumpedObject(dump, GhostRunner::SplitArchetype) != nullptr, c.ghost);
        EXPECT_NE(DumpedObject(dump, "Object_Player"), nullptr);
    }
}

// Each way a kept best run can be unusable: no ghost races, a trace line says why, and the
// level plays to its end with the same time.
TEST_F(GhostRace, ADamagedOrForeignBestRunRacesNoGhost) {
    const std::string script = CommittedGhostScript();
    Play(script);
    if (HasFatalFailure()) return;
    const GhostRunFiles good = KeepBest();
    const float time = Recorded("Total");
    ASSERT_GT(time, 0.0f);
    const auto reencoded = [&](const std::function<void(GhostTrack&)>& change) {
        GhostTrack track = DecodedGhost(good.ghost);
        change(track);
        return track.Encode();
    };
    struct Case {
        const char* name;
        std::function<GhostRunFiles()> files;
        const char* trace;  // the start of the line that says why
    };
    const Case cases[] = {
        {"ghost cut short", [&] { return GhostRunFiles{good.replay, good.ghost.substr(0, good.ghost.size() / 2)}; },
         "GhostTrack | ERROR | Read | Refused"},
        {"ghost with a flipped bit", [&] {
             std::string bad = good.ghost;
             bad[bad.size() / 3] = static_cast<char>(bad[bad.size() / 3] ^ 0x10);
             return GhostRunFiles{good.replay, bad};
         }, "GhostTrack | ERROR | Read | Refused"},
        {"ghost of another version", [&] {
             return GhostRunFiles{good.replay, reencoded([](GhostTrack& t) { t.gameVersion = "0.0.9"; })};
         }, "GhostTrack | ERROR | Read | Refused"},
        {"ghost of another run", [&] {
             return GhostRunFiles{good.replay, reencoded([](GhostTrack& t) { t.finishTime += 1.0f; })};
         }, "GhostTrack | ERROR | Read | Refused"},
        {"replay of another version", [&] {
             Replay replay;
             std::string reason;
             EXPECT_EQ(replay.Decode(good.replay, reason), Replay::Status::Ok);
             replay.gameVersion = "0.0.9";
             return GhostRunFiles{replay.Encode(), good.ghost};
         }, "Replay | ERROR | Read | Refused"},
        {"replay with a flipped bit", [&] {
             std::string bad = good.replay;
             bad[bad.size() / 2] = static_cast<char>(bad[bad.size() / 2] ^ 0x01);
             return GhostRunFiles{bad, good.ghost};
         }, "Replay | ERROR | Read | Refused"},
    };
    for (const Case& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
        // A damaged file and a foreign one under the address sanitizer; every case in the plain build.
        if (&c != &cases[0] && &c != &cases[4]) continue;
#endif
        SCOPED_TRACE(c.name);
        PutBest(c.files());
        TraceCapture trace;
        // Slower than the best, so a best that reads stays as it is.
        Play(SlowerGhostScript(), kGhostRunFrames, "Object_Ghost");
        if (HasFatalFailure()) return;
        for (const GhostTrackLine& line : GhostTrackLines(Tracked())) ASSERT_FALSE(line.present);
        EXPECT_GT(Recorded("Total"), time);
        EXPECT_NE(trace.Text().find(c.trace), std::string::npos) << trace.Text();
    }
}

}  // namespace
