// The level loop through the engine driver on small maps: delivery points, a turnstile and the
// exit door with the game's own archetypes, small generated sounds, and the saved records.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "LevelTestRig.h"
#include "PlayerTestRig.h"
#include "audio/AudioTestSupport.h"
#include "scenes/SavedData.h"

namespace {

using namespace player_rig;
using namespace level_rig;

const fs::path kSource = TARNWICK_SOURCE_DIR;
const fs::path kRecords = "home/Documents/Quorvel/Tarnwick/Stats_Records.json";

class LevelLoop : public PlayerSim {
protected:
    void SetUp() override {
        PlayerSim::SetUp();
        for (const char* name : {"DeliveryPoint", "Turnstile", "TurnstileIndicator", "TurnstileSpinner", "TurnstileWall",
                                 "TurnstileCount", "Arrow", "EndGoal", "Timer", "PackageHUD"}) {
            fs::copy_file(kSource / "Assets/JSONs" / (std::string(name) + ".json"),
                          "Assets/JSONs/" + std::string(name) + ".json");
        }
        for (const char* name : {"Object_3", "Object_LevelStats"}) {
            fs::copy_file(kSource / "Assets/JSONs/LevelObjects" / (std::string(name) + ".json"),
                          "Assets/JSONs/LevelObjects/" + std::string(name) + ".json");
        }
        WriteDocument("Object_LevelProbe", R"({"Name": "Object_LevelProbe", "BehaviorFigureEight": {}})");
        WriteDocument("Scene_Win", R"({"SceneName": "Scene_Win", "Objects": []})");
        // Short sounds, so the turnstile's group is quiet again soon after each one.
        fs::create_directories("Assets/JSONs/Audio/Sources");
        audiotest::WriteTone("Assets/turnstile_denied.wav", 0.05);
        audiotest::WriteTone("Assets/turnstile_unlock.wav", 0.05);
        audiotest::WriteTone("Assets/turnstile_openIdle.wav", 0.05);
        audiotest::WriteTone("Assets/turnstile_boost.wav", 0.05);
        WriteWholeFile("Assets/JSONs/Audio/Sources/Turnstile.json",
                       R"({"Volume": 1.0, "Sounds": ["Assets/turnstile_denied.wav", "Assets/turnstile_unlock.wav",)"
                       R"( "Assets/turnstile_openIdle.wav", "Assets/turnstile_boost.wav"]})");
        ComponentRegistry::OverrideMaker(LevelProbe::TypeName, &MakeManager<ComponentManager<LevelProbe>>);
    }

    // Plays `script` on `map` in scene `scene` (par times 10, 20, 30 s) and keeps the dump.
    void Play(const std::vector<std::string>& map, const std::string& script, int frameCount,
              const std::string& scene = "Scene_Fixture", bool withParTimes = true) {
        WriteWholeFile("Assets/JSONs/Levels/Level_Fixture.json", MapJson(map));
        const std::string par = withParTimes ? R"(, "ParTimes": [[0, 10, 0], [0, 20, 0], [0, 30, 0]])" : "";
        WriteDocument(scene, R"({"SceneName": ")" + scene + R"(", "CameraScale": 1.5, "TileMap": "Level_Fixture",)"
                                 R"( "Objects": [{"Name": "Object_Probe"}, {"Name": "Object_LevelProbe"},)"
                                 R"( {"Name": "Timer"}, {"Name": "PackageHUD"}, {"Name": "Object_LevelStats")" + par + "}]}");
        LevelFrames().clear();
        std::string error;
        // The scripts count in 1/30 s; the records follow every tick.
        auto parsed = ParseInputScript("step 1/30\n" + script, error);
        ASSERT_TRUE(parsed) << error;
        SimOptions options;
        options.scene = scene;
        options.frames = frameCount * 2;
        options.dt = Engine::TickSeconds;
        options.dumpFile = "dump.json";
        options.headless = true;  // nothing here looks at pixels
        options.cameraLead = cameraLead;
        ASSERT_EQ(RunSimulation(options, *parsed), 0);
        level = LevelFrames();
        dump.Parse(ReadWholeFile("dump.json").c_str());
        ASSERT_FALSE(dump.HasParseError());
        ASSERT_FALSE(level.empty());
    }

    // The dumped state of `component` on the first object named `object` in any scene.
    const JsonValue* State(const char* object, const char* component) const {
        for (const JsonValue& scene : dump["scenes"].GetArray()) {
            for (const JsonValue& o : scene["objects"].GetArray()) {
                if (std::string(o["name"].GetString()) != object) continue;
                const JsonValue* state = JsonObject(o["state"], component);
                if (state) return state;
            }
        }
        return nullptr;
    }
    int FirstFrame(bool (*test)(const LevelFrame&)) const {
        for (size_t i = 0; i < level.size(); ++i) {
            if (test(level[i])) return static_cast<int>(i);
        }
        return -1;
    }

    void TearDown() override {
        Options() = GameOptions{};
        PlayerSim::TearDown();
    }

    std::vector<LevelFrame> level;
    rapidjson::Document dump;
    // The driver's plain camera unless a test asks for the lead (the option itself is on).
    bool cameraLead = false;
};

// Two customers on the floor before the turnstile, the door behind it.
const std::vector<std::string> kRunThrough = {
    "..................................",
    "..................................",
    "..................................",
    "..................................",
    "..P...D.....D.......T.........E...",
    "##################################",
};

TEST_F(LevelLoop, RunningThroughServesBothPointsOpensTheTurnstileBoostsOnceAndTheDoorFinishes) {
    Play(kRunThrough, "5\n160 D\n40 A\n130\n", 335);
    const int bothServed = FirstFrame([](const LevelFrame& f) { return f.delivered == 2; });
    const int opened = FirstFrame([](const LevelFrame& f) { return f.opened; });
    const int boosted = FirstFrame([](const LevelFrame& f) { return f.boosts > 0; });
    ASSERT_GE(bothServed, 0);
    // Locked with one customer still waiting; open in the update after the second is served.
    EXPECT_EQ(level[static_cast<size_t>(bothServed - 1)].pending, 1);
    EXPECT_FALSE(level[static_cast<size_t>(bothServed - 1)].opened);
    EXPECT_EQ(opened, bothServed + 1);
    ASSERT_GT(boosted, opened);
    EXPECT_EQ(level.back().boosts, 1);
    // Running into a customer leaves the package with the skater.
    for (const LevelFrame& f : level) ASSERT_TRUE(f.playerHolding);

    // The level's last frame, before the results scene replaced it.
    const auto last = std::find_if(level.rbegin(), level.rend(), [](const LevelFrame& f) { return f.runTime >= 0; });
    ASSERT_NE(last, level.rend());
    EXPECT_TRUE(last->doorReached);
    EXPECT_TRUE(last->doorFinished);
    EXPECT_FALSE(last->timerRunning);
    const float runTime = last->timerElapsed;
    EXPECT_GT(runTime, 0.0f);
    EXPECT_FLOAT_EQ(last->runTime, runTime);
    // The clock stopped at the door: the same time on every frame after it.
    const int reached = FirstFrame([](const LevelFrame& f) { return f.doorReached; });
    ASSERT_GE(reached, 0);
    EXPECT_FLOAT_EQ(level[static_cast<size_t>(reached)].timerElapsed, runTime);

    rapidjson::Document records;
    records.Parse(ReadWholeFile(folder.Path() / kRecords).c_str());
    ASSERT_TRUE(records.IsObject());
    EXPECT_FLOAT_EQ(records["Scene_FixtureTotal"].GetFloat(), runTime);
    EXPECT_FLOAT_EQ(records["Scene_FixtureRecord"].GetFloat(), runTime);
    EXPECT_FLOAT_EQ(records["Scene_FixturePar"].GetFloat(), 10.0f);  // a run under P1
    EXPECT_STREQ(records["LastLevel"].GetString(), "Scene_Fixture");
    EXPECT_EQ(last->rating, 6);
    // The victory pose ends and the results come next.
    EXPECT_EQ(level.back().lastScene, "Scene_Win");
}

// The counter follows every delivery in the frame after it, and the gate shows what it still
// waits for until it opens.
TEST_F(LevelLoop, ThePackageCounterAndTheTurnstileCountFollowEachDelivery) {
    Play(kRunThrough, "5\n160 D\n40 A\n130\n", 335);
    const auto lastInLevel = std::find_if(level.rbegin(), level.rend(), [](const LevelFrame& f) { return f.lastScene == "Scene_Fixture"; });
    ASSERT_NE(lastInLevel, level.rend());
    const size_t inLevel = static_cast<size_t>(level.rend() - lastInLevel);
    std::vector<std::string> shown;
    for (size_t i = 1; i < inLevel; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(level[i].customers, 2);
        EXPECT_EQ(level[i].hudText, std::to_string(level[i - 1].delivered) + "/2");
        EXPECT_EQ(level[i].countText, level[i].opened ? std::string() : std::to_string(level[i].pending));
        // An open gate's count shows nothing, not the last number it drew.
        EXPECT_EQ(level[i].countDrawn, !level[i].opened);
        if (shown.empty() || shown.back() != level[i].hudText) shown.push_back(level[i].hudText);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0/2", "1/2", "2/2"}));
    EXPECT_TRUE(level[inLevel - 1].opened);
}

// With no customer in the level the counter reads 0/0 and a gate has nothing to wait for.
TEST_F(LevelLoop, ALevelWithoutCustomersCountsNothing) {
    const std::vector<std::string> map = {
        "..................................",
        "..P.................T.............",
        "##################################",
    };
    Play(map, "5\n", 10);
    EXPECT_EQ(level.back().hudText, "0/0");
    EXPECT_TRUE(level.back().opened);
    EXPECT_EQ(level.back().countText, "");
}

TEST_F(LevelLoop, TheWallBehindTheTurnstileBlocksTheWayBack) {
    const std::vector<std::string> map = {
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..P...D.....D.......T.............",
        "##################################",
    };
    Play(map, "5\n80 D\n80 A\n", 165);
    constexpr float turnstileX = 20 * 128.0f + 64.0f;
    // The boost comes while the skater overlaps the open gate; from the first frame past it,
    // running back never gets through again.
    const int past = FirstFrame([](const LevelFrame& f) { return f.boosts > 0 && f.playerX > turnstileX; });
    ASSERT_GE(past, 0);
    for (size_t i = static_cast<size_t>(past); i < level.size(); ++i) {
        // The skater comes to rest against the wall, its left rays' reach past the line.
        ASSERT_GT(level[i].playerX, turnstileX - 32.0f) << "back through the turnstile " << i - static_cast<size_t>(past)
                                                << " frames after passing it";
    }
    EXPECT_LT(level.back().playerX, level[static_cast<size_t>(past) + 30].playerX) << "the skater did run back";
    EXPECT_EQ(level.back().playerX, level[level.size() - 10].playerX) << "held at the wall while running left";
    EXPECT_EQ(level.back().boosts, 1);
}

TEST_F(LevelLoop, ALockedTurnstileStopsTheSkaterWithTheDeniedSoundAndBurst) {
    // The customer stands on a ledge the skater never touches.
    const std::vector<std::string> map = {
        "..................................",
        "......D...........................",
        "....####..........................",
        "..................................",
        "..P.................T.........E...",
        "##################################",
    };
    Play(map, "5\n120 D\n", 125);
    const JsonValue* turnstile = State("Turnstile", "BehaviorTurnstile");
    ASSERT_TRUE(turnstile);
    EXPECT_FALSE((*turnstile)["opened"].GetBool());
    EXPECT_EQ((*turnstile)["pendingCount"].GetInt(), 1);
    EXPECT_GE((*turnstile)["deniedPlays"].GetInt(), 1);
    // Pressed against it for seconds: the particles restart on every contact, the short
    // sound only when the last one has ended.
    EXPECT_GT((*turnstile)["deniedBursts"].GetInt(), (*turnstile)["deniedPlays"].GetInt());
    EXPECT_LT(level.back().playerX, 20 * 128.0f + 64.0f);
    EXPECT_FALSE(level.back().doorReached);
}

TEST_F(LevelLoop, AThrownPackageServesAPointOnceAndASecondOneChangesNothing) {
    const std::vector<std::string> map = {
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..P.....D.........................",
        "##################################",
    };
    // Standing still, thrown level to the right twice, the second after the first came back.
    Play(map, "10 mouse 1500 450\n1 mouse 1500 450 lmb\n60 mouse 1500 450\n1 mouse 1500 450 lmb\n60\n", 132);
    const int served = FirstFrame([](const LevelFrame& f) { return f.delivered == 1; });
    ASSERT_GE(served, 0);
    // The delivery gives the skater a new package at once and parks the thrown one.
    EXPECT_TRUE(level[static_cast<size_t>(served)].playerHolding);
    EXPECT_TRUE(level[static_cast<size_t>(served)].packageParked);
    const JsonValue* stats = State("Object_LevelStats", "BehaviorObjectLevelStats");
    ASSERT_TRUE(stats);
    EXPECT_EQ((*stats)["progress"].GetInt(), 10) << "one delivery, counted once";
    const JsonValue* point = State("DeliveryPoint", "BehaviorDeliveryPoint");
    ASSERT_TRUE(point);
    EXPECT_TRUE((*point)["delivered"].GetBool());
}

TEST_F(LevelLoop, ASlowerRunKeepsTheRecordAndTheRaveRoomReturnsToTheLevelSelect) {
    WriteWholeFile(folder.Path() / kRecords,
                   R"({"Name": "Stats_Records", "Scene_RaveRoomRecord": 1.5, "Scene_RaveRoomTotal": 1.5})");
    WriteDocument("Scene_LevelSelect", R"({"SceneName": "Scene_LevelSelect", "Objects": []})");
    Play(kRunThrough, "5\n160 D\n170\n", 335, "Scene_RaveRoom");
    rapidjson::Document records;
    records.Parse(ReadWholeFile(folder.Path() / kRecords).c_str());
    ASSERT_TRUE(records.IsObject());
    EXPECT_GT(records["Scene_RaveRoomTotal"].GetFloat(), 1.5f);
    EXPECT_FLOAT_EQ(records["Scene_RaveRoomRecord"].GetFloat(), 1.5f);
    EXPECT_STREQ(records["LastLevel"].GetString(), "Scene_RaveRoom");
    EXPECT_EQ(level.back().lastScene, "Scene_LevelSelect");
}

TEST_F(LevelLoop, ALevelWithoutParTimesReportsItAndStillFinishes) {
    TraceCapture capture;
    Play(kRunThrough, "5\n160 D\n60\n", 230, "Scene_Fixture", false);
    const std::string trace = capture.Text();
    EXPECT_NE(trace.find("SceneSystem | ERROR | GetParTimes | \"Scene_Fixture\" gives no \"ParTimes\""), std::string::npos)
        << trace;
    const auto last = std::find_if(level.rbegin(), level.rend(), [](const LevelFrame& f) { return f.doorFinished; });
    ASSERT_NE(last, level.rend());
    EXPECT_EQ(last->rating, 1);
    rapidjson::Document records;
    records.Parse(ReadWholeFile(folder.Path() / kRecords).c_str());
    ASSERT_TRUE(records.IsObject());
    EXPECT_EQ(records["Scene_FixturePar"].GetFloat(), 0.0f);
}

// R starts the level again at once: the customers wait again, the clock starts again from
// nothing and the skater is back at the start; paused under the menu, R does nothing.
TEST_F(LevelLoop, RRestartsTheRunningLevelAtOnceButNotUnderThePauseMenu) {
    WriteDocument("Scene_PauseMenu", R"({"SceneName": "Scene_PauseMenu", "Objects": []})");
    Play(kRunThrough, "5\n100 D\n1 D R\n20\n", 126);
    const int served = FirstFrame([](const LevelFrame& f) { return f.delivered > 0; });
    ASSERT_GE(served, 0) << "a customer was served before the restart";
    ASSERT_LT(served, 105);
    const LevelFrame& before = level[104];
    EXPECT_TRUE(before.timerRunning);
    EXPECT_GT(before.playerX, 1000.0f);
    const LevelFrame& after = level.back();
    EXPECT_EQ(after.delivered, 0);
    EXPECT_EQ(after.customers, 2);
    EXPECT_GT(before.timerElapsed, 1.0f);
    EXPECT_LE(after.timerElapsed, 21.0f / 30.0f) << "the clock started again";
    EXPECT_LT(after.playerX, 2 * 128.0f + 64.0f);
    EXPECT_EQ(after.lastScene, "Scene_Fixture");

    // Paused by P, then R: the level stays as it was under the menu.
    Play(kRunThrough, "5\n100 D\n1 D P\n5\n1 R\n10\n", 122);
    const JsonValue& scenes = dump["scenes"];
    ASSERT_EQ(scenes.Size(), 2u) << "the pause menu is still over the level";
    EXPECT_GT(level.back().delivered, 0);
}

// P and Escape pause the level under the pause menu and, pressed again, resume it: nothing in
// the level moves in between and the menu goes away.
TEST_F(LevelLoop, PAndEscapePauseTheLevelUnderThePauseMenuAndResumeIt) {
    // Paused, Escape presses the pause menu's RESUME, as it presses any screen's way back.
    WriteDocument("Scene_PauseMenu", R"({"SceneName": "Scene_PauseMenu", "Objects": [{"Name": "Fixture_Resume"}]})");
    WriteDocument("Fixture_Resume", R"({"Name": "Fixture_Resume", "Transform": {"Translation": [0, 0, 60], "Scale": [200, 100]},)"
                                    R"( "Collider": {"Collider Type": 3, "Width": 200, "Height": 100},)"
                                    R"( "BehaviorButton": {"Play Sound": false}, "BehaviorPauseButton": {"ButtonName": "Resume"}})");
    const std::vector<std::string> map = {
        "..................................",
        "..................................",
        "..................................",
        "..................................",
        "..P...............................",
        "##################################",
    };
    const struct {
        const char* pause;
        const char* resume;
    } rows[] = {{"P", "P"}, {"ESCAPE", "ESCAPE"}, {"P", "ESCAPE"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.pause) + " then " + row.resume);
        // The key acts when it is let go: held in frame 11, the level pauses from frame 12.
        const std::string pause = "10 D\n1 D " + std::string(row.pause) + "\n";
        Play(map, pause + "30 D\n", 41);
        const JsonValue& scenes = dump["scenes"];
        ASSERT_EQ(scenes.Size(), 2u) << "the pause menu is over the level";
        EXPECT_STREQ(scenes[0]["name"].GetString(), "Scene_Fixture");
        EXPECT_FALSE(scenes[0]["active"].GetBool());
        EXPECT_STREQ(scenes[1]["name"].GetString(), "Scene_PauseMenu");
        const size_t pausedAfter = level.size();
        EXPECT_LE(pausedAfter, 2u * 12u) << "nothing updates while paused (two ticks a script frame)";
        const float heldX = level.back().playerX;

        // Keys stay up while paused: a held key still reaches the paused skater (a known fault).
        Play(map, pause + "20\n1 " + std::string(row.resume) + "\n20 D\n", 62);
        ASSERT_EQ(dump["scenes"].Size(), 1u) << "the pause menu closed";
        EXPECT_TRUE(dump["scenes"][0]["active"].GetBool());
        // The paused frames are missing from the level's record, and it went on from where it
        // stopped.
        ASSERT_GT(level.size(), pausedAfter + 10);
        EXPECT_LE(level.size(), 2u * (62u - 20u));
        EXPECT_FLOAT_EQ(level[pausedAfter - 1].playerX, heldX);
        EXPECT_LT(level[pausedAfter].playerX - heldX, 60.0f) << "one tick's run, no jump for the paused time";
        EXPECT_GT(level.back().playerX, heldX + 200.0f) << "runs on after the resume";
    }
}

// Marks every object of one name destroyed at one frame, as gameplay might; stands in for a
// type that no level object uses.
class LinkDestroyer : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorJukeboxCD;
    static constexpr const char* TypeName = "BehaviorJukeboxCD";
    static inline std::string victim;
    static inline int atFrame = 0;
    static inline int destroyed = 0;
    int frame = 0;
    LinkDestroyer() : Component(TypeNumber) {}
    Component* Clone() const override { return new LinkDestroyer(*this); }
    void Read(const JsonValue&) {}
    void Update(float dt) override {
        Component::Update(dt);
        if (++frame != atFrame || !owner || !owner->sceneObjects) return;
        for (GameObject* object : *owner->sceneObjects) {
            if (object->name == victim && !object->destroyed) object->destroyed = true, ++destroyed;
        }
    }
};

// Whatever a link points at may be destroyed while the level runs: the turnstile's points and
// companions, the arrows' points, the indicators' turnstile, the skater, the level clock. Nothing
// that linked to it may touch it afterwards (the sanitizer build sees any stale read), and the
// level goes on as far as it can.
TEST_F(LevelLoop, EveryLinkedObjectMayBeDestroyedMidLevel) {
    ComponentRegistry::OverrideMaker(LinkDestroyer::TypeName, &MakeManager<ComponentManager<LinkDestroyer>>);
    WriteDocument("Object_LevelProbe", R"({"Name": "Object_LevelProbe", "BehaviorFigureEight": {}, "BehaviorJukeboxCD": {}})");
    // Between serving the first point and the second, while the turnstile still waits.
    LinkDestroyer::victim = "";
    Play(kRunThrough, "5\n160 D\n40 A\n130\n", 335);
    const int firstServed = FirstFrame([](const LevelFrame& f) { return f.delivered == 1; });
    const int bothServed = FirstFrame([](const LevelFrame& f) { return f.delivered == 2; });
    ASSERT_GT(bothServed, firstServed + 2);
    const int between = (firstServed + bothServed) / 2;
    const struct {
        const char* victim;
        int frame;
        int turnstiles;  // left at the end
        bool opens;      // the turnstile still opens
        bool finishes;   // the door is still reached
    } cases[] = {
        {"DeliveryPoint", between, 1, true, true},  // nothing left to wait for
        {"Arrow", between, 1, true, true},
        {"TurnstileIndicator", between, 1, true, true},  // as when the skater got past it: gone before it opens
        {"TurnstileSpinner", between, 1, true, true},
        {"TurnstileWall", between, 1, true, true},
        {"TurnstileCount", between, 1, true, true},
        {"Turnstile", between, 0, false, true},
        {"Timer", 3, 1, true, true},  // before the first key would start it
        {"Object_Player", between, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.victim);
        LinkDestroyer::victim = c.victim;
        LinkDestroyer::atFrame = c.frame;
        LinkDestroyer::destroyed = 0;
        Play(kRunThrough, "5\n160 D\n40 A\n130\n", 335);
        EXPECT_GT(LinkDestroyer::destroyed, 0);
        const auto lastInLevel = std::find_if(level.rbegin(), level.rend(), [](const LevelFrame& f) { return f.lastScene == "Scene_Fixture"; });
        ASSERT_NE(lastInLevel, level.rend());
        EXPECT_EQ(lastInLevel->turnstiles, c.turnstiles);
        EXPECT_EQ(lastInLevel->turnstilesOpened > 0, c.opens);
        EXPECT_EQ(std::any_of(level.begin(), level.end(), [](const LevelFrame& f) { return f.doorReached; }), c.finishes);
    }
    ComponentRegistry::ClearOverrides();
}

// The camera: a long quay to run right and then left along.
const std::vector<std::string> kLongQuay = {
    "....................................................................................................",
    "....................................................................................................",
    "....................................................................................................",
    "....................................................................................................",
    "....................P...............................................................................",
    "####################################################################################################",
};

// With the lead on, the view runs a quarter of its width ahead at top speed, swings round
// without a jump or a jolt when the skater turns, and never passes the quarter; with it off the
// camera is the plain one. The skater moves the same either way.
TEST_F(LevelLoop, TheCameraLeadsAQuarterViewAheadAndSwingsRoundSmoothly) {
    const std::string script = "5\n120 D\n150 A\n";
    Options().cameraLead = true;
    cameraLead = false;
    Play(kLongQuay, script, 280);
    const std::vector<LevelFrame> plain = level;
    cameraLead = true;
    Play(kLongQuay, script, 280);
    ASSERT_EQ(level.size(), plain.size());
    constexpr float quarter = 1600.0f * 1.5f / 4.0f;
    float largestStep = 0.0f, largestChange = 0.0f;
    for (size_t i = 0; i < level.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(level[i].playerX, plain[i].playerX) << "the camera moved the skater";
        EXPECT_EQ(plain[i].lead, 0.0f);
        EXPECT_LE(std::fabs(level[i].lead), quarter + 1e-3f);
        if (i < 2) continue;
        const float step = level[i].lead - level[i - 1].lead;
        largestStep = std::max(largestStep, std::fabs(step));
        largestChange = std::max(largestChange, std::fabs(step - (level[i - 1].lead - level[i - 2].lead)));
    }
    EXPECT_LT(largestStep, 25.0f) << "no jump";
    EXPECT_LT(largestChange, 3.5f) << "no jolt";
    // At the top speed to the right, late in the run that way, and then to the left.
    const size_t right = 2 * (5 + 115) - 1, left = 2 * (5 + 120 + 150) - 5;
    ASSERT_GT(level[right].playerVX, 1200.0f);
    ASSERT_LT(level[left].playerVX, -1200.0f);
    EXPECT_NEAR(level[right].lead, quarter * std::min(level[right].playerVX / 1220.0f, 1.0f), 25.0f);
    EXPECT_NEAR(level[right].cameraX - level[right].playerX, plain[right].cameraX - plain[right].playerX + level[right].lead, 1.0f);
    EXPECT_NEAR(level[left].lead, -quarter, 25.0f);
    EXPECT_GT(level[right].cameraX - level[right].playerX, 0.8f * quarter);
    EXPECT_LT(level[left].cameraX - level[left].playerX, -0.8f * quarter);
    // Without the lead the view keeps the skater near its middle, as it always has.
    EXPECT_LT(std::fabs(plain[right].cameraX - plain[right].playerX), 0.25f * quarter);
}

// A customer waiting on a high ledge above the skater: the view looks up until its head and
// bubble clear the title plate; one past the locked turnstile is another stretch and does not
// count; without the lead the view stays where it was.
TEST_F(LevelLoop, TheViewLooksUpToAWaitingCustomerInTheSkatersStretchOnly) {
    // The quay high in the level, so the view is not held at the level's bottom.
    std::vector<std::string> map(16, std::string(60, '.'));
    map[4][22] = 'D';
    map[5].replace(20, 5, "#####");
    map[4][42] = 'D';
    map[5].replace(40, 5, "#####");
    map[8][20] = 'P';
    map[8][34] = 'T';
    map[9] = std::string(60, '#');
    Options().cameraLead = true;
    cameraLead = false;
    Play(map, "5\n1 D\n200\n", 206);
    const LevelFrame plain = level.back();
    cameraLead = true;
    Play(map, "5\n1 D\n200\n", 206);
    const LevelFrame& settled = level.back();
    EXPECT_EQ(settled.cameraWaiting, 1) << "only the customer before the locked turnstile";
    EXPECT_EQ(plain.lookUp, 0.0f);
    EXPECT_NEAR(settled.cameraY - settled.lookUp, plain.cameraY, 1e-3f) << "the look-up sits on the plain camera";
    // The customer's place from the dump; its head and bubble reach 272 units above it.
    float top = 0.0f, lowerX = 1e9f;
    for (const JsonValue& o : dump["scenes"][0]["objects"].GetArray()) {
        if (std::string(o["name"].GetString()) != "DeliveryPoint") continue;
        const float x = o["transform"]["translation"][0].GetFloat();
        if (x < lowerX) lowerX = x, top = o["transform"]["translation"][1].GetFloat() + 272.0f;
    }
    const float halfHeight = 900.0f * 1.5f / 2.0f;
    ASSERT_GT(top, plain.cameraY + halfHeight - 160.0f) << "the customer was under the title plate or above the view";
    EXPECT_NEAR(settled.cameraY + halfHeight - 160.0f, top, 2.0f) << "it looked up just enough";
    EXPECT_GT(settled.playerY, settled.cameraY - halfHeight + 100.0f) << "the skater stays in view";
}

// The pointers and the look-up follow the customers still waiting: each one served drops out,
// and past the open turnstile nobody waits. Shakes come with the boost only while screen shake
// is on, and never move the camera the game reads.
TEST_F(LevelLoop, ServedCustomersDropOutOfSightAndTheBoostShakesOnlyTheDrawnView) {
    const std::string script = "5\n160 D\n40 A\n130\n";
    Options().screenShake = false;
    Play(kRunThrough, script, 335);
    const std::vector<LevelFrame> calm = level;
    Options().screenShake = true;
    Play(kRunThrough, script, 335);
    ASSERT_EQ(level.size(), calm.size());
    bool shook = false;
    for (size_t i = 1; i < level.size(); ++i) {
        SCOPED_TRACE(i);
        if (level[i].lastScene != "Scene_Fixture") break;
        const int waiting = level[i].opened ? 0 : level[i].customers - level[i].delivered;
        EXPECT_EQ(level[i].cameraWaiting, waiting);
        EXPECT_EQ(level[i].shakes, level[i].boosts);
        EXPECT_EQ(calm[i].shakes, 0);
        EXPECT_EQ(calm[i].viewShake.x, 0.0f);
        ASSERT_EQ(level[i].cameraX, calm[i].cameraX);
        ASSERT_EQ(level[i].cameraY, calm[i].cameraY);
        shook = shook || level[i].viewShake.x != 0.0f || level[i].viewShake.y != 0.0f;
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(level.back().boosts, 1);
}

}  // namespace

namespace {

// Only a landing from high up shakes the view: a drop of a few tiles lands softly.
TEST_F(LevelLoop, ALandingFromHighUpShakesTheViewAndASmallDropDoesNot) {
    struct Case {
        int drop;  // tiles between the skater's start and the floor
        bool shakes;
    } cases[] = {{2, false}, {4, false}, {14, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        std::vector<std::string> map(static_cast<size_t>(c.drop) + 4, std::string(30, '.'));
        map[1][10] = 'P';
        map[static_cast<size_t>(c.drop) + 2] = std::string(30, '#');
        Options().screenShake = true;
        Play(map, "60\n", 60);
        EXPECT_EQ(level.back().shakes, c.shakes ? 1 : 0);
        // Without screen shake the same landing leaves the view still.
        Options().screenShake = false;
        Play(map, "60\n", 60);
        EXPECT_EQ(level.back().shakes, 0);
    }
}

}  // namespace
