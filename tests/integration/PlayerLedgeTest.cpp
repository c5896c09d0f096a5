// The forgiving ledge and ceiling corner, with the real skater's tuning on small fixture maps:
// where a jump that ends just short of a low face steps onto it, where a head that clips a
// ceiling's corner slides past it, and the walls and ceilings where neither may happen.
#include <algorithm>
#include <cmath>

#include "PlayerTestRig.h"
#include "objects/ComponentType.h"

namespace {

using namespace player_rig;

// Puts the skater at a chosen place once, at its first update, standing still.
class LedgeStartPlacer : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCatPet;
    static constexpr const char* TypeName = "BehaviorCatPet";
    static inline float x = 0.0f, y = 0.0f;
    LedgeStartPlacer() : Component(TypeNumber) {}
    Component* Clone() const override { return new LedgeStartPlacer(*this); }
    void Read(const JsonValue&) {}
    void Update(float dt) override {
        Component::Update(dt);
        if (placed || !owner) return;
        GameObject* player = owner->FindObject("Object_Player");
        Transform* t = player ? player->Get<Transform>() : nullptr;
        Physics* p = player ? player->Get<Physics>() : nullptr;
        if (!t || !p) return;
        t->translation.x = x, t->translation.y = y, t->dirty = true;
        p->velocity = {0.0f, 0.0f};
        placed = true;
    }

private:
    bool placed = false;
};

class PlayerLedge : public PlayerSim {
protected:
    void SetUp() override {
        PlayerSim::SetUp();
        WriteDocument("Object_Probe", R"({"Name": "Object_Probe", "BehaviorLevelNameDisplay": {}, "BehaviorCatPet": {}})");
        ComponentRegistry::OverrideMaker(LedgeStartPlacer::TypeName, &MakeManager<ComponentManager<LedgeStartPlacer>>);
    }
    void RunFrom(const std::vector<std::string>& map, float x, float y, const std::string& script, int frameCount) {
        LedgeStartPlacer::x = x;
        LedgeStartPlacer::y = y;
        Run(map, script, frameCount);
    }
    float HighestY() const {
        float top = frames.front().y;
        for (const Frame& f : frames) top = std::max(top, f.y);
        return top;
    }
};

// Maps ten rows high: the floor's top is at 192, each row above adds 128.
constexpr float kLedgeFloorTop = 192.0f;
constexpr float kLedgeStand = kLedgeFloorTop + 128.0f;  // the skater's y standing on the floor
constexpr float kLedgeFaceX = 8 * 128.0f - 64.0f;  // the left face of anything starting at column 8

const std::vector<std::string> kLedgeTwoTiles = {
    "................", "................", "................", "................", "................", "................", "................", "........########", "..P.....########", "################",
};
const std::vector<std::string> kLedgeThreeTiles = {
    "................", "................", "................", "................", "................", "................", "........########", "........########", "..P.....########", "################",
};
const std::vector<std::string> kLedgeTallWall = {
    "........########", "........########", "........########", "........########", "........########", "........########", "........########", "........########", "..P.....########", "################",
};

// A run at the face and a short hop (the jump key held for 12 frames), as a newcomer jumps.
const char* const kLedgeRunAndHop = "5\n14 D\n12 D W\n100 D\n";

struct LedgeCase {
    const char* name;
    const std::vector<std::string>* map;
    float startX, startY;
    const char* script;
    bool steps;  // onto the top, past the face
};

TEST_F(PlayerLedge, AHopThatEndsJustShortOfALowFaceStepsOntoItAndNowhereElse) {
    const LedgeCase cases[] = {
        // The level's raised block: two tiles, met while rising with the feet under its top.
        {"short hop at a two-tile block", &kLedgeTwoTiles, kLedgeFaceX - 330.0f, kLedgeStand, kLedgeRunAndHop, true},
        // A face a tile taller: the feet stay too far below its top, it is a wall.
        {"short hop at a three-tile block", &kLedgeThreeTiles, kLedgeFaceX - 330.0f, kLedgeStand, kLedgeRunAndHop, false},
        // A wall to slide and jump off.
        {"short hop at a tall wall", &kLedgeTallWall, kLedgeFaceX - 330.0f, kLedgeStand, kLedgeRunAndHop, false},
        // Drifting in from high up holding into it, meeting the face already falling with the
        // feet just under its top: falling past a ledge never lifts onto it.
        {"falling onto the face", &kLedgeTwoTiles, kLedgeFaceX - 300.0f, 1160.0f, "120 D\n", false},
        // Straight up beside it without pressing into it.
        {"hop beside it without pressing in", &kLedgeTwoTiles, kLedgeFaceX - 51.0f, kLedgeStand, "20\n12 W\n100\n", false},
    };
    for (const LedgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunFrom(*c.map, c.startX, c.startY, c.script, 160);
        const Frame& last = frames.back();
        EXPECT_EQ(last.ledgeSteps > 0, c.steps);
        if (c.steps) {
            EXPECT_EQ(last.ledgeSteps, 1);
            EXPECT_NEAR(last.y, kLedgeFloorTop + 256.0f + 128.0f, 1.0f) << "standing on the block";
            EXPECT_GT(last.x, kLedgeFaceX);
            EXPECT_EQ(last.moveMode, BehaviorPlayerController::Grounded);
        } else {
            EXPECT_LT(last.x, kLedgeFaceX) << "still in front of the face";
        }
    }
}

TEST_F(PlayerLedge, AWallSlideAndAWallJumpStillStartAtATallWall) {
    RunFrom(kLedgeTallWall, kLedgeFaceX - 330.0f, kLedgeStand, "5\n14 D\n30 D W\n30 D\n1 D W\n40 D\n", 130);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const Frame& f) {
        return f.onWall && f.animState == BehaviorPlayerController::WallSlide;
    }));
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const Frame& f) {
        return f.animState == BehaviorPlayerController::WallJump && f.vx < 0.0f;
    }));
    EXPECT_EQ(frames.back().ledgeSteps, 0);
}

// A ceiling row three tiles over the floor: its underside at 576; right of column 8 or left of it.
const std::vector<std::string> kLedgeCeilingRight = {
    "................", "................", "................", "................", "................", "........########", "................", "................", "..P.............", "################",
};
const std::vector<std::string> kLedgeCeilingLeft = {
    "................", "................", "................", "................", "................", "########........", "................", "................", "..P.............", "################",
};
constexpr float kLedgeUnderside = 576.0f;
constexpr float kLedgeHeadAbove = 117.0f;  // the up rays' reach above the skater's y
constexpr float kLedgeOuterRay = 25.0f;    // the outer up rays' distance from the middle

struct LedgeCornerCase {
    const char* name;
    const std::vector<std::string>* map;
    float startX;
    bool slides;
};

TEST_F(PlayerLedge, AHeadThatClipsACeilingCornerByUpTo16SlidesPastIt) {
    const LedgeCornerCase cases[] = {
        {"right ray 10 under the corner", &kLedgeCeilingRight, kLedgeFaceX + 10.0f - kLedgeOuterRay, true},
        {"right ray 16 under the corner", &kLedgeCeilingRight, kLedgeFaceX + 16.0f - kLedgeOuterRay, true},
        {"right ray 20 under the corner", &kLedgeCeilingRight, kLedgeFaceX + 20.0f - kLedgeOuterRay, false},
        {"middle under the ceiling", &kLedgeCeilingRight, kLedgeFaceX + 10.0f, false},
        {"left ray 10 under the corner", &kLedgeCeilingLeft, kLedgeFaceX - 10.0f + kLedgeOuterRay, true},
        {"left ray 20 under the corner", &kLedgeCeilingLeft, kLedgeFaceX - 20.0f + kLedgeOuterRay, false},
    };
    for (const LedgeCornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunFrom(*c.map, c.startX, kLedgeStand, "20\n40 W\n60\n", 120);
        EXPECT_EQ(frames.back().cornerSlides, c.slides ? 1 : 0);
        // Past the corner the head rises over the underside; stopped, it never does.
        EXPECT_EQ(HighestY() + kLedgeHeadAbove > kLedgeUnderside + 20.0f, c.slides);
    }
}

}  // namespace

namespace {

using namespace player_rig;

// Level Two as it ships, played by a newcomer who holds D and hops every 45 frames.
class LedgeOnLevelTwo : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;

    void SetUp() override {
        MirrorGameFolder(source, folder.Path() / "home", MirrorFiles::Copies, true);
        WriteDocument("Object_Probe", R"({"Name": "Object_Probe", "BehaviorLevelNameDisplay": {}})");
        ComponentRegistry::OverrideMaker(PlayerProbe::TypeName, &MakeManager<ComponentManager<PlayerProbe>>);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }
};

TEST_F(LedgeOnLevelTwo, ANewcomersHopStepsOntoTheRaisedBlockInsteadOfLoopingThere) {
    const fs::path scene = "Assets/JSONs/Scenes/Scene_LevelTwo.json";
    std::string text = ReadWholeFile(source / scene);
    const std::string objects = "\"Objects\": [";
    const size_t at = text.find(objects);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + objects.size(), R"({"Name": "Object_Probe"},)");
    fs::remove(scene);
    WriteWholeFile(scene, text);
    std::string error;
    auto script = ParseInputScript(ReadWholeFile(source / "tests/integration/scripts/level_two_newcomer_hops.txt"), error);
    ASSERT_TRUE(script) << error;
    Frames().clear();
    SimOptions options;
    options.scene = "Scene_LevelTwo";
    options.frames = 420;
    options.dt = 1.0f / 60.0f;
    options.headless = true;
    ASSERT_EQ(RunSimulation(options, *script), 0);
    const std::vector<Frame> frames = Frames();
    ASSERT_FALSE(frames.empty());

    // The block's face at x 6848 rises 256 over the floor to 704; past it the floor is 576.
    constexpr float faceX = 6848.0f, blockTop = 704.0f, blockEnd = 7360.0f, feet = 128.0f;
    const auto blocked = std::find_if(frames.begin(), frames.end(), [](const Frame& f) {
        return std::fabs(f.x - (faceX - 50.0f)) < 1.0f && f.vx == 0.0f;
    });
    ASSERT_NE(blocked, frames.end()) << "the hop meets the face";
    const auto stepped = std::find_if(blocked, frames.end(), [](const Frame& f) { return f.ledgeSteps > 0; });
    ASSERT_NE(stepped, frames.end()) << "the hop steps onto the block";
    EXPECT_LT(stepped - blocked, 20) << "in the same hop";
    EXPECT_NEAR(stepped->y - feet, blockTop, 1.0f);
    EXPECT_GT(stepped->x, faceX);
    EXPECT_TRUE(std::any_of(stepped, frames.end(), [](const Frame& f) { return f.x > blockEnd; }))
        << "on over the block";
    EXPECT_EQ(frames.back().ledgeSteps, 1);
}

}  // namespace
