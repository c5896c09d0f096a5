// Plays the committed tutorial script through the tutorial scene with its real map, archetypes
// and tuning, and follows the skater frame by frame.
#include <algorithm>
#include <cmath>

#include "PlayerTestRig.h"

namespace {

using namespace player_rig;
using Controller = BehaviorPlayerController;

// The game clamps each step to 1/30 s, so a machine running at 30 frames per second plays
// these exact steps; the larger step halves the frames the run needs.
constexpr float kDt = 1.0f / 30.0f;
constexpr int kFrameBudget = 110;

constexpr float kTile = 128.0f;
constexpr float kFeet = 128.0f;
constexpr float kFloorTop = 4.5f * kTile;     // the top of the ground under the whole level
constexpr float kLevelWidth = 130.0f * kTile;
constexpr float kFirstBlockLeft = 13.5f * kTile;  // the one-tile block of the first hop
constexpr float kFirstBlockRight = 14.5f * kTile;

// Real directories with links to the files, so the fixture's own documents stay out of the
// source tree.
void Mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) Mirror(entry.path(), target);
        else fs::create_symlink(entry.path(), target);
    }
}

class TutorialPlaythrough : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;

    void SetUp() override {
        fs::create_directories("Logs/Trace");
        fs::create_directories("Source");
        fs::create_directories("Assets");
        fs::create_directory_symlink(source / "Source" / "Shaders", "Source/Shaders");
        fs::create_directory_symlink(source / "Assets" / "Art", "Assets/Art");
        Mirror(source / "Assets" / "JSONs", "Assets/JSONs");
        // The tutorial scene as it is, plus the probe object.
        const fs::path scene = "Assets/JSONs/Scenes/Scene_Tutorial.json";
        std::string text = ReadWholeFile(source / scene);
        const std::string objects = "\"Objects\": [";
        const size_t at = text.find(objects);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + objects.size(), R"({"Name": "Object_Probe"},)");
        fs::remove(scene);
        WriteWholeFile(scene, text);
        WriteDocument("Object_Probe", R"({"Name": "Object_Probe", "BehaviorLevelNameDisplay": {}})");
        WriteWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json",
                       R"({"Name": "Stats_Config", "Fullscreen": false})");
        setenv("HOME", (folder.Path() / "home").c_str(), 1);
        ComponentRegistry::OverrideMaker(PlayerProbe::TypeName, &MakeManager<ComponentManager<PlayerProbe>>);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }

    // Plays a committed script through the tutorial and returns the probe's record.
    std::vector<Frame> Play(const char* scriptName, int frameBudget) {
        std::string error;
        auto script = ParseInputScript(ReadWholeFile(source / "tests/integration/scripts" / scriptName), error);
        EXPECT_TRUE(script) << error;
        if (!script) return {};
        Frames().clear();
        BehaviorPlayerController::currentAnimName.clear();
        BehaviorPlayerController::previousAnimName.clear();
        BehaviorPlayerController::victoryAnimDone = false;
        SimOptions options;
        options.scene = "Scene_Tutorial";
        options.frames = frameBudget;
        options.dt = kDt;
        options.headless = true;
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
        ASSERT_GE(f.y - kFeet, kFloorTop - kTile) << "fell through the floor at frame " << f.frame;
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
    EXPECT_NEAR(last.y - kFeet, kFloorTop, 1.0f) << "back on the floor behind the block";
}

// The whole tutorial: through the shaft, along the rail, a throw, and on to the exit door.
TEST_F(TutorialPlaythrough, TheFullScriptedRunReachesTheExitDoorWithoutFallingOut) {
    constexpr int kFullBudget = 533;
    constexpr float kDoorX = 124.0f * kTile;
    constexpr float kShaftLeft = 65.5f * kTile, kShaftRight = 68.5f * kTile, kShaftTop = 11.5f * kTile;
    constexpr float kRailLeft = 88.5f * kTile, kRailRight = 100.5f * kTile;
    const std::vector<Frame> frames = Play("tutorial_run.txt", kFullBudget);
    ASSERT_FALSE(frames.empty());

    constexpr float kRailTop = 7.5f * kTile;  // the ground on both sides of the pit
    bool wallJumpedInShaft = false, climbedShaft = false, grinded = false, threw = false;
    for (const Frame& f : frames) {
        ASSERT_GT(f.x, 0.0f) << "left the level at frame " << f.frame;
        ASSERT_LT(f.x, kLevelWidth) << "left the level at frame " << f.frame;
        ASSERT_GE(f.y - kFeet, kFloorTop - kTile) << "fell through the floor at frame " << f.frame;
        if (f.x > kRailLeft && f.x < kRailRight) {
            ASSERT_GE(f.y - kFeet, kRailTop - kTile) << "fell into the pit at frame " << f.frame;
        }
        const bool inShaft = f.x > kShaftLeft && f.x < kShaftRight;
        wallJumpedInShaft = wallJumpedInShaft || (inShaft && f.wallJumpLock > 0.0f && f.vy > 0.0f);
        climbedShaft = climbedShaft || (f.moveMode == Controller::Grounded && f.y - kFeet >= kShaftTop - 1.0f);
        grinded = grinded || (f.onRail && f.x > kRailLeft && f.x < kRailRight && f.vx > 0.0f);
        threw = threw || (f.hasPackage && f.packageVx > 0.0f && f.packageVy > 0.0f);
    }
    EXPECT_TRUE(wallJumpedInShaft) << "wall-jumped up the shaft";
    EXPECT_TRUE(climbedShaft) << "stood on top of the shaft";
    EXPECT_TRUE(grinded) << "grinded the rail over the pit";
    EXPECT_TRUE(threw) << "threw the package up toward the delivery point";
    const Frame& last = frames.back();
    EXPECT_NEAR(last.x, kDoorX, 2.0f * kTile) << "ends at the exit door";
    EXPECT_EQ(last.moveMode, Controller::Grounded);
}

}  // namespace
