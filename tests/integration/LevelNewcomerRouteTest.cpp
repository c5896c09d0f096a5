// A newcomer's first run of each street level: holding D and jumping every 45 ticks, and doing
// only what the level's signs ask. Each level's signs stand where such a player stops or misses
// a customer, and following them gets the player through the first turnstile.
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelTestRig.h"
#include "PlayerTestRig.h"

namespace {

using namespace player_rig;
using level_rig::LevelFrame;
using level_rig::LevelFrames;
using level_rig::LevelProbe;

struct NewcomerLevel {
    const char* scene;
    const char* map;    // Assets/JSONs/Levels/<map>.json
    const char* route;  // the newcomer's input with what the signs ask
    int routeTicks;     // a little more than the route takes to the first turnstile
};

const NewcomerLevel kNewcomerLevels[] = {
    {"Scene_LevelOne", "Level_One", "level_one_newcomer_route.txt", 540},
    {"Scene_LevelTwo", "Level_Two", "level_two_newcomer_route.txt", 1110},
    {"Scene_LevelThree", "Level_Three", "level_three_newcomer_route.txt", 480},
};

// Long enough for the plain run to stop or come round its loop at least twice.
constexpr int kNewcomerTicks = 900;
constexpr float kNewcomerTile = 128.0f;

// Hold D, and hold W for 12 of every 45 ticks: a player who has not read anything.
std::string PlainNewcomerScript() {
    std::string text = "step 1/60\n";
    for (int i = 0; i < kNewcomerTicks / 45 + 1; ++i) text += "33 D\n12 D W\n";
    return text;
}

struct NewcomerSign {
    float x, y;  // the cell's centre in world units, as the tile map places cells
};

// The key, mouse and arrow hint tiles of a map's background layer.
std::vector<NewcomerSign> SignsOfMap(const fs::path& file) {
    rapidjson::Document doc;
    doc.Parse(ReadWholeFile(file).c_str());
    std::vector<NewcomerSign> signs;
    if (!doc.IsObject() || !doc["layers"].IsArray()) return signs;
    const int width = doc["width"].GetInt(), height = doc["height"].GetInt();
    for (const auto& layer : doc["layers"].GetArray()) {
        if (std::string(layer["name"].GetString()) != "Background") continue;
        const auto& data = layer["data"].GetArray();
        for (rapidjson::SizeType i = 0; i < data.Size(); ++i) {
            const int gid = data[i].GetInt();
            // The three level tilesets (1, 1025, 2049) share one layout; hints are its 192-202.
            if (gid <= 0 || gid >= 3073) continue;
            const int local = (gid - 1) % 1024;
            if (local < 192 || local > 202) continue;
            const int row = static_cast<int>(i) / width, column = static_cast<int>(i) % width;
            signs.push_back({column * kNewcomerTile, (height - row) * kNewcomerTile - kNewcomerTile / 2});
        }
    }
    return signs;
}

bool SignNear(const std::vector<NewcomerSign>& signs, float x, float y, float across, float up) {
    return std::any_of(signs.begin(), signs.end(), [&](const NewcomerSign& s) {
        return std::fabs(s.x - x) <= across * kNewcomerTile && std::fabs(s.y - y) <= up * kNewcomerTile;
    });
}

class LevelNewcomerRoute : public ::testing::TestWithParam<NewcomerLevel> {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;

    void SetUp() override {
        MirrorGameFolder(source, folder.Path() / "home", MirrorFiles::Copies, true);
        WriteDocument("Object_LevelProbe", R"({"Name": "Object_LevelProbe", "BehaviorFigureEight": {}})");
        ComponentRegistry::OverrideMaker(LevelProbe::TypeName, &MakeManager<ComponentManager<LevelProbe>>);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }

    std::vector<LevelFrame> Play(const std::string& scriptText, int ticks) {
        const NewcomerLevel& level = GetParam();
        const fs::path scene = fs::path("Assets/JSONs/Scenes") / (std::string(level.scene) + ".json");
        std::string text = ReadWholeFile(source / scene);
        const std::string objects = "\"Objects\": [";
        const size_t at = text.find(objects);
        if (at == std::string::npos) return {};
        text.insert(at + objects.size(), R"({"Name": "Object_LevelProbe"},)");
        fs::remove(scene);
        WriteWholeFile(scene, text);
        std::string error;
        auto script = ParseInputScript(scriptText, error);
        EXPECT_TRUE(script) << error;
        if (!script) return {};
        LevelFrames().clear();
        SimOptions options;
        options.scene = level.scene;
        options.frames = ticks;
        options.dt = 1.0f / 60.0f;
        options.headless = true;
        EXPECT_EQ(RunSimulation(options, *script), 0);
        return LevelFrames();
    }
};

// Where the player who reads nothing ends up: short of the first turnstile, with customers passed
// and left behind; a sign stands by each of them and within sight of the farthest point reached.
TEST_P(LevelNewcomerRoute, APlayerWhoReadsNothingStopsWithinSightOfASignAndEveryMissedCustomerHasOne) {
    const NewcomerLevel& level = GetParam();
    const std::vector<NewcomerSign> signs = SignsOfMap(source / "Assets/JSONs/Levels" / (std::string(level.map) + ".json"));
    const std::vector<LevelFrame> frames = Play(PlainNewcomerScript(), kNewcomerTicks);
    ASSERT_FALSE(frames.empty());
    const LevelFrame& last = frames.back();
    ASSERT_GT(last.turnstiles, 0);
    EXPECT_FALSE(last.firstTurnstileBoosted) << "reading nothing gets through the first turnstile";

    float farthest = 0.0f;
    for (const LevelFrame& f : frames) farthest = std::max(farthest, f.playerX);
    EXPECT_LT(farthest, last.firstTurnstileX + kNewcomerTile);
    // Within half the view across (it is about 19 tiles wide), at any height.
    EXPECT_TRUE(SignNear(signs, farthest, 0.0f, 9.0f, 1e6f))
        << "no sign within sight of x " << farthest;
    // A customer beyond the farthest point is the next goal the sign there shows the way to.
    int missed = 0;
    for (const auto& [x, y] : last.waiting) {
        if (x > last.firstTurnstileX || x > farthest) continue;
        ++missed;
        EXPECT_TRUE(SignNear(signs, x, y, 4.0f, 3.0f)) << "no sign by the customer at x " << x << ", y " << y;
    }
    EXPECT_GT(missed, 0) << "the plain run serves every customer it passes";
}

// The route that does what the signs ask gets through the first turnstile, every customer before
// it served.
TEST_P(LevelNewcomerRoute, DoingWhatTheSignsAskGetsANewcomerThroughTheFirstTurnstile) {
    const NewcomerLevel& level = GetParam();
    const std::vector<LevelFrame> frames =
        Play(ReadWholeFile(source / "tests/integration/scripts" / level.route), level.routeTicks);
    ASSERT_FALSE(frames.empty());
    const auto through = std::find_if(frames.begin(), frames.end(), [](const LevelFrame& f) { return f.firstTurnstileBoosted; });
    ASSERT_NE(through, frames.end()) << "never ran through the first turnstile";
    for (const auto& [x, y] : through->waiting)
        EXPECT_GT(x, through->firstTurnstileX) << "the customer at x " << x << " was left behind";
    std::printf("[ newcomer ] %s: through the first turnstile in tick %d\n", level.scene,
                static_cast<int>(through - frames.begin()) + 1);
}

INSTANTIATE_TEST_SUITE_P(StreetLevels, LevelNewcomerRoute, ::testing::ValuesIn(kNewcomerLevels),
                         [](const ::testing::TestParamInfo<NewcomerLevel>& info) { return std::string(info.param.scene); });

}  // namespace
