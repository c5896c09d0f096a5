// Keys pressed or held during a pause: the paused level hears none of them, so the skater comes
// back from the pause exactly as it went into it.
#include <cmath>
#include <map>

#include "PlayerTestRig.h"

namespace {

using namespace player_rig;

const std::vector<std::string> kFlatRun = {
    "........................................",
    "........................................",
    "........................................",
    "..P.....................................",
    "########################################",
};

class PausedInput : public PlayerSim {
protected:
    void SetUp() override {
        PlayerSim::SetUp();
        fs::copy_file(TARNWICK_SOURCE_DIR "/Assets/JSONs/LevelObjects/Object_LevelStats.json",
                      "Assets/JSONs/LevelObjects/Object_LevelStats.json");
        WriteDocument("Scene_PauseMenu", R"({"SceneName": "Scene_PauseMenu", "Objects": []})");
    }
    // Plays `script` on the floor with the level's pause control in the scene.
    std::vector<Frame> Play(const std::string& script, int frameCount) {
        WriteWholeFile("Assets/JSONs/Levels/Level_Fixture.json", MapJson(kFlatRun));
        WriteDocument("Scene_Fixture",
                      R"({"SceneName": "Scene_Fixture", "CameraScale": 1.5, "TileMap": "Level_Fixture",)"
                      R"( "Objects": [{"Name": "Object_Probe"}, {"Name": "Object_LevelStats"}]})");
        Frames().clear();
        std::string error;
        auto parsed = ParseInputScript(script, error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return {};
        SimOptions options;
        options.scene = "Scene_Fixture";
        options.frames = frameCount;
        options.dt = dt;
        options.headless = true;
        EXPECT_EQ(RunSimulation(options, *parsed), 0);
        return Frames();
    }
};

// The probe sits in the level, so a paused frame leaves no record: a run paused for a while
// must record the same frames as one that never paused.
TEST_F(PausedInput, KeysPressedHeldOrLetGoDuringAPauseLeaveTheSkaterAsItWasWhenPaused) {
    // Each script pauses with P let go at the first paused frame, and resumes the same way
    // after the 41 paused frames; the keys of the line before the resume are down on it.
    struct Case {
        const char* what;
        const char* paused;
        const char* after;
    };
    const Case cases[] = {
        {"D held throughout", "40 D\n1 P D\n", "30 D\n"},
        {"D let go after the resume", "40 D\n1 P D\n", "1 D\n29\n"},
        {"D let go and A held while paused", "1 D\n39 A\n1 P D\n", "30 D\n"},
        {"W pressed while paused", "1 D\n39 W\n1 P D\n", "30 D\n"},
    };
    std::map<std::string, std::vector<Frame>> straightRuns;  // by what is held after the resume
    for (const Case& c : cases) {
        const std::string before = "20 D\n1 D P\n", after = c.after;
        const std::vector<Frame> pausedRun = Play(before + c.paused + after, 92);
        if (!straightRuns.count(after)) straightRuns[after] = Play("20 D\n1 D\n" + after, 51);
        const std::vector<Frame>& straight = straightRuns[after];
        ASSERT_GE(pausedRun.size(), 40u) << c.what;
        ASSERT_GE(straight.size(), 40u) << c.what;
        EXPECT_LT(pausedRun.size(), 60u) << c.what << ": the level did pause";
        // The records line up from the start; the first ones after the resume are where a
        // paused skater that heard the keys would already be too fast.
        const size_t n = std::min<size_t>(std::min(pausedRun.size(), straight.size()), 40);
        for (size_t i = 0; i < n; ++i) {
            ASSERT_NEAR(pausedRun[i].vx, straight[i].vx, 0.01f) << c.what << ", record " << i;
            ASSERT_NEAR(pausedRun[i].x, straight[i].x, 0.01f) << c.what << ", record " << i;
            ASSERT_NEAR(pausedRun[i].y, straight[i].y, 0.01f) << c.what << ", record " << i;
        }
    }
}

}  // namespace
