#pragma once
// Runs the skater through the engine driver on a small map, in this process, and records the
// player's state after every display frame's ticks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InputScript.h"
#include "SimRun.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "gameplay/BehaviorPackage.h"
#include "gameplay/BehaviorPlayerController.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/BehaviorRaycasts.h"
#include "physics/Physics.h"
#include "support/TestSupport.h"
#include "support/TestPlatform.h"

namespace player_rig {

namespace fs = std::filesystem;

struct Frame {
    int frame = 0;
    float x = 0, y = 0, vx = 0, vy = 0, oldVx = 0, oldVy = 0, scaleX = 1;
    int moveMode = 0, animState = 0, wallSide = 0, directionLock = 0;
    bool onRail = false, onWall = false, overspeed = false, jumpBuffered = false, wallBoostUsed = false;
    bool holdingPackage = false, railLatch = false, snapHit = false, aiming = false;
    float snapCorrection = 0, lineAngle = 0, wallJumpLock = 0;
    int ledgeSteps = 0, cornerSlides = 0;
    bool hasPackage = false, packageLanded = false, packageParked = false;
    float packageX = 0, packageY = 0, packageVx = 0, packageVy = 0;
    float cursorX = 0, cursorY = 0;
};

// The registry makes the probe, so the fixture never holds it, and this list is how the two meet.
// Being a static inside an inline function, it is a single list however many test files include
// the header.
inline std::vector<Frame>& Frames() {
    static std::vector<Frame> frames;
    return frames;
}

// Every tick's record, whatever the display step.
inline std::vector<Frame>& TickFrames() {
    static std::vector<Frame> ticks;
    return ticks;
}

// Updates after the controller and the raycasts, so it sees each frame's outcome.
class PlayerProbe : public Component {
public:
    static constexpr int TypeNumber = 62;
    static constexpr const char* TypeName = "BehaviorLevelNameDisplay";
    PlayerProbe() : Component(TypeNumber) {}
    Component* Clone() const override { return new PlayerProbe(*this); }
    void Read(const JsonValue&) {}
    void Update(float dt) override {
        Component::Update(dt);
        // Only the test's own probe records: level objects may carry the type it stands in for.
        if (!owner || owner->name != "Object_Probe") return;
        GameObject* player = owner->FindObject("Object_Player");
        if (!player) return;
        const auto* c = player->Get<BehaviorPlayerController>();
        const auto* p = player->Get<Physics>();
        const auto* t = player->Get<Transform>();
        const auto* r = player->Get<BehaviorRaycasts>();
        if (!c || !p || !t || !r) return;
        Frame f;
        // One record per display frame: a frame's later ticks overwrite its earlier ones.
        const long long frame = GetEngine().frames;
        const bool again = frame == recordedFrame && !Frames().empty();
        if (!again) ++count;
        recordedFrame = frame;
        f.frame = count;
        f.x = t->translation.x, f.y = t->translation.y, f.scaleX = t->scale.x;
        f.vx = p->velocity.x, f.vy = p->velocity.y, f.oldVx = p->oldVelocity.x, f.oldVy = p->oldVelocity.y;
        f.moveMode = c->moveMode, f.animState = c->animState, f.wallSide = c->wallSide;
        f.directionLock = c->directionLock, f.onRail = c->onRail, f.onWall = c->onWall;
        f.overspeed = c->overspeed, f.jumpBuffered = c->jumpBuffered, f.wallBoostUsed = c->wallBoostUsed;
        f.holdingPackage = c->holdingPackage, f.wallJumpLock = c->wallJumpLock, f.aiming = c->aiming;
        f.ledgeSteps = c->ledgeSteps, f.cornerSlides = c->cornerSlides;
        f.railLatch = r->railLatch, f.snapHit = r->snapHit, f.snapCorrection = r->snapCorrection;
        f.lineAngle = r->lineAngle;
        if (GameObject* package = c->Package()) {
            const auto* b = package->Get<BehaviorPackage>();
            const auto* pt = package->Get<Transform>();
            const auto* pp = package->Get<Physics>();
            if (b && pt && pp) {
                f.hasPackage = true, f.packageLanded = b->landed, f.packageParked = b->parked;
                f.packageX = pt->translation.x, f.packageY = pt->translation.y;
                f.packageVx = pp->velocity.x, f.packageVy = pp->velocity.y;
            }
        }
        if (const Input* input = GetEngine().Get<Input>()) {
            const WorldPoint cursor = input->CursorToWorld(input->cursorX, input->cursorY);
            f.cursorX = cursor.x, f.cursorY = cursor.y;
        }
        if (again) Frames().back() = f;
        else Frames().push_back(f);
        TickFrames().push_back(f);
    }

private:
    int count = 0;
    long long recordedFrame = -1;
};

// Tiled JSON from rows of text: '#' solid block, '-' rail, '/' and '\' slopes, objects as below.
inline std::string MapJson(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first. Cells beyond that width are ignored.
    const int width = static_cast<int>(rows[0].size());
    // These must equal the firstgid values in the tileset list below. A cell's number is its
    // tileset's first id plus the local tile, so '-' gives 3073 + 21 = 3094 and 'D', at index 2 of
    // "PEDT", gives 3137 + 2 = 3139. Zero means no tile.
    constexpr int collisionFirst = 3073, objectsFirst = 3137;
    std::string collision, objects, empty;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const char cell = rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
            int local = -1;
            if (cell == '#') local = 0;
            if (cell == '/') local = 1;
            if (cell == '\\') local = 2;
            if (cell == '-') local = 21;
            // Only the very first cell goes without a comma, which keeps the joined data a valid
            // JSON array across row ends.
            const std::string sep = row == 0 && column == 0 ? "" : ",";
            collision += sep + std::to_string(local < 0 ? 0 : collisionFirst + local);
            // Objects: 'P' the player, 'E' the exit door, 'D' a delivery point, 'T' a turnstile.
            const size_t object = std::string("PEDT").find(cell);
            objects += sep + std::to_string(object == std::string::npos ? 0 : objectsFirst + static_cast<int>(object));
            empty += sep + "0";
        }
    }
    const auto layer = [&](const char* name, const std::string& data) {
        return std::string(R"({"name": ")") + name + R"(", "type": "tilelayer", "width": )" + std::to_string(width) +
               R"(, "height": )" + std::to_string(height) + R"(, "data": [)" + data + "]}";
    };
    return R"({"width": )" + std::to_string(width) + R"(, "height": )" + std::to_string(height) +
           R"(, "tilewidth": 128, "tileheight": 128, "tilesets": [{"firstgid": 1, "source": "Level1.tsx"},)"
           R"( {"firstgid": 3073, "source": "collision.tsx"}, {"firstgid": 3137, "source": "objects.tsx"}],)"
           R"( "layers": [)" +
           layer("Background", empty) + "," + layer("Middleground", empty) + "," + layer("Foreground", empty) + "," +
           layer("ObjectsBack", empty) + "," + layer("ObjectsFront", objects) + "," + layer("Collision", collision) +
           "]}";
}

// A game folder with the real skater and package archetypes and a fixture level.
class PlayerSim : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    static constexpr float dt = 1.0f / 60.0f;

    void SetUp() override {
        const fs::path source = TARNWICK_SOURCE_DIR;
        fs::create_directories("Logs/Trace");
        fs::create_directories("Source");
        fs::create_directories("Assets/JSONs/LevelObjects");
        testplatform::LinkFolder(source / "Source" / "Shaders", "Source/Shaders");
        testplatform::LinkFolder(source / "Assets" / "Art", "Assets/Art");
        fs::copy_file(source / "Assets/JSONs/LevelObjects/Object_Player.json",
                      "Assets/JSONs/LevelObjects/Object_Player.json");
        fs::copy_file(source / "Assets/JSONs/Package.json", "Assets/JSONs/Package.json");
        WriteDocument("Scene_Boot", R"({"SceneName": "Scene_Boot", "Objects": []})");
        WriteDocument("Object_Probe", R"({"Name": "Object_Probe", "BehaviorLevelNameDisplay": {}})");
        WriteWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json",
                       R"({"Name": "Stats_Config", "Fullscreen": false})");
        testplatform::SetTestHome((folder.Path() / "home"));
        ComponentRegistry::OverrideMaker(PlayerProbe::TypeName, &MakeManager<ComponentManager<PlayerProbe>>);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }

    // Plays `script` on `map` for `frames` frames; the records land in `frames` (and every
    // tick's in `ticks`). A display step other than `dt`, or a sequence of them, may be given.
    void Run(const std::vector<std::string>& map, const std::string& script, int frameCount,
             const std::string& audioOut = "", float displayStep = dt, const std::vector<float>& sequence = {}) {
        WriteWholeFile("Assets/JSONs/Levels/Level_Fixture.json", MapJson(map));
        WriteDocument("Scene_Fixture",
                      R"({"SceneName": "Scene_Fixture", "CameraScale": 1.5, "TileMap": "Level_Fixture",)"
                      R"( "Objects": [{"Name": "Object_Probe"}]})");
        Frames().clear();
        TickFrames().clear();
        std::string error;
        auto parsed = ParseInputScript(script, error);
        ASSERT_TRUE(parsed) << error;
        SimOptions options;
        options.scene = "Scene_Fixture";
        options.frames = frameCount;
        options.dt = displayStep;
        options.dtSequence = sequence;
        options.headless = true;
        options.audioOutFile = audioOut;
        ASSERT_EQ(RunSimulation(options, *parsed), 0);
        frames = Frames();
        ticks = TickFrames();
        ASSERT_FALSE(frames.empty());
    }

    // The index of the first record from `start` on that satisfies `test`; -1 when none.
    template <typename Test>
    int First(int start, Test test) const {
        // The record at `start` is itself tested. A `start` of -1 from an earlier failed search
        // becomes a huge index, the loop is skipped and the result is -1 again.
        for (size_t i = static_cast<size_t>(start); i < frames.size(); ++i) {
            if (test(frames[i])) return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<Frame> frames;
    std::vector<Frame> ticks;
};

// The real skater's jump speed, and how close positions must agree.
constexpr float kTakeOff = 950.0f;
constexpr float kEps = 0.02f;

// Record i holds sim frame i + 2: frame 1 only starts the scene.
constexpr int Record(int simFrame) { return simFrame - 2; }

}  // namespace player_rig
