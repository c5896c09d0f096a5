// The developer inspector in the engine driver: an edit through its panels changes how the
// skater moves, "Write" round-trips the archetype, and a closed inspector leaves the frame alone.
#include <stb_image.h>

#include <chrono>
#include <functional>

#include "PlayerTestRig.h"
#include "SimOptions.h"
#include "objects/InspectObject.h"
#include "scenes/ArchetypeWriter.h"
#include "scenes/JsonDocuments.h"
#include "support/DriverFolderTest.h"
#include "support/ScriptedInspectBackend.h"
#include "support/TestPlatform.h"

namespace {

using namespace player_rig;

// Called by the probe with the player after every frame's updates, from the probe's first.
std::function<void(GameObject& player, int update)>& AfterUpdate() {
    // A function-local static, so the hook is built on first use and each test sets it by
    // assigning through the returned reference. It starts out empty, which means no callback.
    static std::function<void(GameObject&, int)> hook;
    return hook;
}

// Hands the running player to a test in the middle of a simulation. It finds the player by name
// through its owner on each update, so no pointer is kept from one frame to the next.
class HookedProbe : public PlayerProbe {
public:
    Component* Clone() const override { return new HookedProbe(*this); }
    void Update(float dt) override {
        PlayerProbe::Update(dt);
        GameObject* player = owner ? owner->FindObject("Object_Player") : nullptr;
        // The counter advances inside the call's arguments, so updates without a player or without
        // a hook are not counted and the first call passes 1.
        if (player && AfterUpdate()) AfterUpdate()(*player, ++updates);
    }

private:
    int updates = 0;
};

// A long flat floor to run along.
const std::vector<std::string> kFloor = {
    "............................................................",
    "............................................................",
    "..P.........................................................",
    "############################################################",
};

class InspectorSim : public PlayerSim {
protected:
    void SetUp() override {
        PlayerSim::SetUp();
        // Registered under PlayerProbe's own name, so data that names that component gets the
        // hooked version. It comes after the base SetUp so that a maker set there for the same
        // name cannot replace it.
        ComponentRegistry::OverrideMaker(PlayerProbe::TypeName, &MakeManager<ComponentManager<HookedProbe>>);
    }
    void TearDown() override {
        // The hook outlives the test while its lambda may hold references to the test's locals, so
        // it must be emptied before anything could call it again.
        AfterUpdate() = nullptr;
        PlayerSim::TearDown();
    }
    // The player's panels drawn once through the scripted back end with these edits.
    static void EditThroughPanels(GameObject& player, std::map<std::string, float> edits) {
        // InspectObject is not passed the back end, so this object has to exist before the call
        // and stay alive through it.
        ScriptedInspectBackend backend;
        backend.numberEdits = std::move(edits);
        InspectObject(player);
        // An applied edit is expected to leave the map, so a misspelled or missing field name
        // stays behind and fails here instead of passing as an edit without effect.
        EXPECT_TRUE(backend.numberEdits.empty()) << "an edit found no field";
    }
    const fs::path archetype = "Assets/JSONs/LevelObjects/Object_Player.json";
};

TEST_F(InspectorSim, ASpeedLimitEditedInThePanelChangesTheRunFromTheNextFrames) {
    constexpr int editAt = 60;
    Run(kFloor, "150 D\n", 150);
    // A copy, because the second Run fills frames again.
    const std::vector<Frame> plain = frames;

    AfterUpdate() = [](GameObject& player, int update) {
        if (update == editAt) EditThroughPanels(player, {{"MaxXVelGround", 400.0f}});
    };
    Run(kFloor, "150 D\n", 150);
    ASSERT_EQ(frames.size(), plain.size());
    // Keeps the indexing below within range and leaves at least 30 records after the edit to
    // judge.
    ASSERT_GT(frames.size(), static_cast<size_t>(editAt + 30));
    // Exact equality is meant: the same script must give the same run, so a difference this early
    // would not come from the edit.
    for (int i = 0; i < editAt; ++i) {
        ASSERT_EQ(frames[i].x, plain[i].x) << "record " << i << " came before the edit";
        ASSERT_EQ(frames[i].vx, plain[i].vx) << "record " << i;
    }
    // Updates count from 1 and records from 0, so record 60 is where the edit may first show;
    // neither loop checks it. The plain run's speed above 1000 proves that the 400 limit is what
    // holds the edited run back.
    for (size_t i = editAt + 1; i < frames.size(); ++i) {
        EXPECT_LE(frames[i].vx, 400.0f) << "record " << i;
        EXPECT_GT(plain[i].vx, 1000.0f) << "record " << i;
    }
    EXPECT_GT(frames.back().vx, 300.0f);  // still running, just slower
    EXPECT_LT(frames.back().x, plain.back().x - 500.0f);
}

TEST_F(InspectorSim, WriteAfterPlayLeavesTheArchetypeByteForByte) {
    const std::string before = ReadWholeFile(archetype);
    // Moved back an hour so that any rewrite gives a clearly different time, even where file times
    // are coarse.
    const auto old = fs::last_write_time(archetype) - std::chrono::hours(1);
    fs::last_write_time(archetype, old);
    std::vector<ArchetypeWriter::Result> results;
    AfterUpdate() = [&](GameObject& player, int update) {
        // The script's parts add up to 20 + 5 + 15 = 40 frames, so update 35 falls in the last
        // stretch, after the jump keys are released.
        if (update == 35) results.push_back(ArchetypeWriter::Write(player));
    };
    // Running, jumping and landing move the player and change its emitter's preset.
    Run(kFloor, "20 D\n5 D W\n15 D\n", 40);
    // Proves that the hook fired exactly once; without it a run that never reached update 35 would
    // leave the file untouched and pass the file checks.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ArchetypeWriter::Result::Unchanged);
    EXPECT_EQ(ReadWholeFile(archetype), before);
    // Catches a rewrite with identical bytes, which the comparison of contents cannot see.
    EXPECT_EQ(fs::last_write_time(archetype), old);
}

TEST_F(InspectorSim, WriteAfterAnEditStoresTheValueAndKeepsTheRest) {
    JsonDocument before;
    ASSERT_EQ(ReadJsonFile(archetype.string(), before), JsonFileResult::Read);
    AfterUpdate() = [](GameObject& player, int update) {
        if (update != 25) return;
        EditThroughPanels(player, {{"MaxXVelGround", 400.0f}, {"CoyoteTime", 0.15f}});
        EXPECT_EQ(ArchetypeWriter::Write(player), ArchetypeWriter::Result::Written);
    };
    Run(kFloor, "30 D\n", 30);
    JsonDocument after;
    ASSERT_EQ(ReadJsonFile(archetype.string(), after), JsonFileResult::Read);
    JsonValue& own = after["BehaviorPlayerController"];
    EXPECT_EQ(own["MaxXVelGround"].GetDouble(), 400.0);
    // The edit was the float 0.15f, which widens to about 0.150000006. Equality with the double
    // 0.15 therefore requires the file to hold the short decimal, not the widened float.
    EXPECT_EQ(own["CoyoteTime"].GetDouble(), 0.15);
    // Put the two edits back: the rest of the file is what it was.
    own["MaxXVelGround"].CopyFrom(before["BehaviorPlayerController"]["MaxXVelGround"], after.GetAllocator());
    // CopyFrom makes a deep copy with the allocator of the receiving document, so the value
    // belongs to after.
    own["CoyoteTime"].CopyFrom(before["BehaviorPlayerController"]["CoyoteTime"], after.GetAllocator());
    // Compares parsed values, so layout and member order do not count here.
    EXPECT_TRUE(after == before) << ReadWholeFile(archetype);
}

TEST(InspectorOptions, InspectOptionsNeedAnInspectorBuild) {
    struct Case {
        std::vector<std::string> args;
        SimOptions::Inspector mode;
        const char* object;
    };
    const Case cases[] = {
        {{"--inspect"}, SimOptions::Inspector::Open, ""},
        {{"--inspect-object", "Object_Player"}, SimOptions::Inspector::Open, "Object_Player"},
        {{"--inspect-closed"}, SimOptions::Inspector::Closed, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = ParseSimOptions(c.args, error);
        // The same options must be accepted or refused depending on the build, so both kinds of
        // build run this test and each checks its own half.
        if (InspectorBuilt()) {
            ASSERT_TRUE(options) << c.args[0] << ": " << error;
            EXPECT_EQ(options->inspector, c.mode) << c.args[0];
            EXPECT_EQ(options->inspectObject, c.object) << c.args[0];
        } else {
            EXPECT_FALSE(options) << c.args[0];
            EXPECT_NE(error.find("TARNWICK_INSPECTOR=ON"), std::string::npos) << error;
        }
    }
    // A missing name and an empty one are refused in either kind of build, so just a non-empty
    // message is asked for.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--inspect-object"},
                                                 std::vector<std::string>{"--inspect-object", ""}}) {
        std::string error;
        EXPECT_FALSE(ParseSimOptions(args, error)) << args.size();
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    const auto plain = ParseSimOptions({"--frames", "3"}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->inspector, SimOptions::Inspector::None);
}

TEST(InspectorBinaries, TheGameNeverCarriesTheInspector) {
    const std::string game = ReadWholeFile(TARNWICK_GAME_EXE);
    // An unreadable or empty file would contain neither name and pass the searches below, so the
    // size is checked first.
    ASSERT_GT(game.size(), 1000u);
    EXPECT_EQ(game.find("ImGui"), std::string::npos);
    EXPECT_EQ(game.find("InspectorWindow"), std::string::npos);
    if (InspectorBuilt()) {
        // The same search finds it where it is built in.
        const std::string sim = ReadWholeFile(TARNWICK_SIM_EXE);
        EXPECT_NE(sim.find("ImGui"), std::string::npos);
        EXPECT_NE(sim.find("InspectorWindow"), std::string::npos);
    }
}

// Frames of a small scene with the inspector left out, built in but closed, and open.
class InspectorFrame : public DriverFolderTest {
protected:
    // Runs the scene for three frames in the given mode and returns the screenshot's raw PNG
    // bytes. Failures are reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::string Frame(SimOptions::Inspector mode, const std::string& name) {
        Write("Assets/JSONs/LevelObjects/Object_Box.json",
              R"({"Name": "Object_Box", "Transform": {"Translation": [0, 0, 0], "Scale": [300, 200]}, "Sprite": {}})");
        Write("Assets/JSONs/Scenes/Scene_Boxes.json",
              R"({"SceneName": "Scene_Boxes", "BackgroundColor": [0.2, 0.3, 0.4],)"
              R"( "Objects": [{"Name": "Object_Box", "Translation": [-600, 100, 0]}, {"Name": "Object_Box"}]})");
        Settings(R"({"Name": "Stats_Config", "Fullscreen": false})");
        testplatform::SetTestHome(home);
        const fs::path previous = fs::current_path();
        fs::current_path(game);
        SimOptions options;
        options.scene = "Scene_Boxes";
        options.frames = 3;
        options.inspector = mode;
        options.inspectObject = mode == SimOptions::Inspector::Open ? "Object_Box" : "";
        const fs::path shot = folder.Path() / (name + ".png");
        options.screenshots.push_back({3, shot.string()});
        const int code = RunSimulation(options, InputScript());
        // The working folder belongs to the whole process, so it is put back before the result is
        // checked.
        fs::current_path(previous);
        EXPECT_EQ(code, 0);
        return ReadWholeFile(shot);
    }
};

TEST_F(InspectorFrame, AClosedInspectorLeavesTheFrameAsItIs) {
    if (!InspectorBuilt()) GTEST_SKIP() << "needs a build with the inspector";
    const std::string plain = Frame(SimOptions::Inspector::None, "plain");
    const std::string closed = Frame(SimOptions::Inspector::Closed, "closed");
    const std::string open = Frame(SimOptions::Inspector::Open, "open");
    // Two empty screenshots would compare equal, so the baseline must hold real data.
    ASSERT_GT(plain.size(), 100u);
    EXPECT_TRUE(closed == plain) << "a closed inspector changed the frame";
    EXPECT_FALSE(open == plain) << "the open inspector drew nothing";

    // Open, it draws over its own corner and leaves the rest of the game's frame as it was.
    const auto decode = [](const std::string& png, int& width, int& height) {
        int channels = 0;
        unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                      static_cast<int>(png.size()), &width, &height, &channels, 4);
        // A failed decode gives a null pointer, and the zero length then yields an empty vector.
        std::vector<unsigned char> out(pixels, pixels + (pixels ? width * height * 4 : 0));
        stbi_image_free(pixels);
        return out;
    };
    int width = 0, height = 0, openWidth = 0, openHeight = 0;
    const std::vector<unsigned char> plainPixels = decode(plain, width, height);
    const std::vector<unsigned char> openPixels = decode(open, openWidth, openHeight);
    // The sizes must agree before the pixel comparison, since one index is used for both buffers.
    ASSERT_EQ(width, 1600);
    ASSERT_EQ(openWidth, width);
    ASSERT_EQ(openHeight, height);
    // Counts differing channel bytes, not pixels, in columns x0 up to but not including x1 over
    // the full height.
    const auto differs = [&](int x0, int x1) {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 4; ++c) {
                    // Four bytes per pixel, row by row: x = 10, y = 10 in a 1600-wide image starts
                    // at (10 * 1600 + 10) * 4 = 64040.
                    const size_t at = (static_cast<size_t>(y) * width + x) * 4 + c;
                    count += plainPixels[at] != openPixels[at];
                }
        return count;
    };
    EXPECT_EQ(differs(0, width / 2), 0) << "the game's half of the frame changed";
    // More than 10000 differing bytes means at least 2501 changed pixels in the last 400 columns,
    // so a few stray pixels do not pass for a window.
    EXPECT_GT(differs(width - 400, width), 10000) << "no inspector window on the right";
    // Both boxes are in the game's half, so that half shows the scene, not just the background.
    const auto pixel = [&](int x, int y) { return plainPixels[(static_cast<size_t>(y) * width + x) * 4]; };
    EXPECT_NE(pixel(800, 450), pixel(10, 10));
}

}  // namespace
