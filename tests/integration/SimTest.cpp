/*
 * Runs the driver as a child process in a game folder made for the test and judges it from
 * outside, by its exit code, its error text and the files it writes: a JSON dump, track files and
 * PNG screenshots. A test writes the object, scene and settings files it needs, calls Run with a
 * command line, then reads the results. Exit code 0 is a finished run, 1 a scene without a file
 * and 2 a bad argument or input script. Runs within one test share the folder, so a later run
 * finds the files of an earlier one.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include <rapidjson/document.h>
#include <stb_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "support/ChildProcess.h"
#include "support/DriverFolderTest.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The driver as a child process in a game folder of the test's own.
struct SimTest : DriverFolderTest {
    // Returns the child's exit code. The dump is parsed only after exit code 0; otherwise the
    // document stays as the caller passed it, so callers assert the code before they read fields.
    int Run(const std::vector<std::string>& args, rapidjson::Document* dump = nullptr, std::string* err = nullptr) {
        std::vector<std::string> all = args;
        if (dump) all.insert(all.end(), {"--dump", (folder.Path() / "dump.json").string()});
        ChildProcess child(TARNWICK_SIM_EXE, all, game.string(), home.string());
        int code = child.Wait(120.0);
        if (err) *err = child.Stderr();
        if (dump && code == 0) dump->Parse(ReadWholeFile(folder.Path() / "dump.json").c_str());
        return code;
    }
};

TEST_F(SimTest, DumpListsTheLoadedScenesObjectsWithTheirFields) {
    Write("Assets/JSONs/LevelObjects/Object_Crate.json",
          R"({"Name": "Object_Crate", "EntityType": 3, "Transform": {"Translation": [1, 2, 3], "Scale": [4, 5]}})");
    // The second placement gives its own Translation but no Scale, so the dump must show 9 from
    // this file and 5 from the object file.
    Write("Assets/JSONs/Scenes/Scene_Fixture.json",
          R"({"SceneName": "Scene_Fixture", "Objects": [{"Name": "Object_Crate"}, {"Name": "Object_Crate", "Translation": [9, 8, 7]}]})");
    Settings(R"({"Name": "Stats_Config", "Fullscreen": false})");
    rapidjson::Document dump;
    ASSERT_EQ(Run({"--scene", "Scene_Fixture", "--frames", "3", "--headless"}, &dump), 0);
    ASSERT_TRUE(dump.IsObject());
    EXPECT_EQ(dump["frame"].GetInt(), 3);
    EXPECT_FALSE(dump["window"]["fullscreen"].GetBool());
    EXPECT_EQ(dump["window"]["width"].GetInt(), 1600);
    EXPECT_EQ(dump["window"]["height"].GetInt(), 900);
    ASSERT_EQ(dump["scenes"].Size(), 1u);  // the boot scene went before the first frame
    const auto& scene = dump["scenes"][0];
    EXPECT_STREQ(scene["name"].GetString(), "Scene_Fixture");
    EXPECT_TRUE(scene["initialised"].GetBool());
    EXPECT_TRUE(scene["active"].GetBool());
    EXPECT_FALSE(scene["unloadRequested"].GetBool());
    ASSERT_EQ(scene["objects"].Size(), 2u);
    const auto& second = scene["objects"][1];
    EXPECT_STREQ(second["name"].GetString(), "Object_Crate");
    EXPECT_EQ(second["id"].GetInt(), 3);
    EXPECT_EQ(second["entityType"].GetInt(), 3);
    EXPECT_FALSE(second["destroyed"].GetBool());
    EXPECT_FALSE(second["fromTileMap"].GetBool());
    ASSERT_EQ(second["components"].Size(), 1u);
    EXPECT_STREQ(second["components"][0].GetString(), "Transform");
    EXPECT_EQ(second["transform"]["translation"][0].GetDouble(), 9.0);
    EXPECT_EQ(second["transform"]["scale"][1].GetDouble(), 5.0);
    EXPECT_TRUE(second["state"].IsObject());
    EXPECT_EQ(dump["camera"]["scale"].GetDouble(), 1.0);
}

// Writes no settings and names no scene, so the run falls back to fullscreen and stays in the boot
// scene.
TEST_F(SimTest, FirstRunStartsFullscreen) {
    rapidjson::Document dump;
    ASSERT_EQ(Run({"--frames", "2", "--headless"}, &dump), 0);
    EXPECT_TRUE(dump["window"]["fullscreen"].GetBool());
    // The boot scene (the splash in the game, empty here) is the one scene.
    ASSERT_EQ(dump["scenes"].Size(), 1u);
    EXPECT_STREQ(dump["scenes"][0]["name"].GetString(), "Scene_Boot");
}

TEST_F(SimTest, BadArgumentsAndUnreadableInputExitWithTwo) {
    WriteWholeFile(folder.Path() / "bad.txt", "3 D\nx SPACE\n");
    // Covers values that are no number, out of range or missing, an unknown flag, unreadable
    // scripts, and colon pairs with one side empty. The screenshot at frame 9 is refused because
    // the run has only 5 frames.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "ten"},
        {"--dt", "-1"},
        {"--bogus"},
        {"--scene"},
        {"--screenshot", "nocolon"},
        {"--frames", "5", "--screenshot", "9:late.png"},
        {"--input", (folder.Path() / "missing.txt").string()},
        {"--input", (folder.Path() / "bad.txt").string()},
        {"--cycle-scenes", "0"},
        {"--cycle-scenes", "soon"},
        {"--cycle-log"},
        {"--save-repeat", "-3"},
        {"--save-repeat"},
        {"--track", "Object_Player"},
        {"--track", ":track.txt"},
        {"--track", "Object_Player:"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "soon"},
    };
    for (const auto& args : cases) {
        std::string err;
        EXPECT_EQ(Run(args, nullptr, &err), 2) << args[0];
        EXPECT_NE(err.find("tarnwick-sim: "), std::string::npos) << args[0];
    }
    std::string err;
    Run({"--input", (folder.Path() / "bad.txt").string()}, nullptr, &err);
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
}

// The usage a bad argument prints names every option the driver takes.
TEST_F(SimTest, TheUsageListsEveryOption) {
    // Takes the options from the parser's own source, so one added there is checked without a
    // change to this test. The source tree must be present when the test runs.
    const std::string parser = ReadWholeFile(fs::path(TARNWICK_SOURCE_DIR) / "tools" / "sim" / "SimOptions.cpp");
    std::string err;
    ASSERT_EQ(Run({"--bogus"}, nullptr, &err), 2);
    const std::string marker = "flag == \"";
    int options = 0;
    // An option is the text from the marker to the next quote: flag == "--dt" would yield --dt,
    // and the usage must then hold "[--dt". An option compared in another form is not seen here.
    for (size_t at = parser.find(marker); at != std::string::npos; at = parser.find(marker, at + 1)) {
        const size_t start = at + marker.size();
        const std::string option = parser.substr(start, parser.find('"', start) - start);
        EXPECT_NE(err.find("[" + option), std::string::npos) << option << " is missing from the usage:\n" << err;
        ++options;
    }
    // If the marker matched nothing, the loop would pass without a single check. The floor on the
    // count shows that the marker still fits the parser.
    EXPECT_GT(options, 20);
}

TEST_F(SimTest, AMissingSceneEndsTheRunWithOneAndWritesNoFile) {
    const std::vector<std::vector<std::string>> cases = {
        {"--scene", "Scene_Nothing"},
        {"--frames", "4", "--load", "2:Scene_Nothing"},
    };
    for (const auto& args : cases) {
        std::string err;
        EXPECT_EQ(Run(args, nullptr, &err), 1) << args[1];
        EXPECT_NE(err.find("tarnwick-sim: no scene file for \"Scene_Nothing\""), std::string::npos) << err;
        // Looking for a scene must not create it, neither in the Scenes folder nor in the one
        // above.
        EXPECT_FALSE(fs::exists(game / "Assets/JSONs/Scenes/Scene_Nothing.json")) << args[1];
        EXPECT_FALSE(fs::exists(game / "Assets/JSONs/Scene_Nothing.json")) << args[1];
    }
}

// One line per frame: the object's position and velocity, or a dash while it does not exist.
TEST_F(SimTest, TrackFollowsTheNamedObjectFrameByFrame) {
    // A figure eight: x = centre + 80 sin(10 t), y = centre + 160 sin(20 t), no physics.
    Write("Assets/JSONs/LevelObjects/Object_Mover.json",
          R"({"Name": "Object_Mover", "Transform": {"Translation": [10, 20, 0], "Scale": [1, 1]},)"
          R"( "BehaviorFigureEight": {}})");
    Write("Assets/JSONs/Scenes/Scene_Fixture.json",
          R"({"SceneName": "Scene_Fixture", "Objects": [{"Name": "Object_Mover"}]})");
    Settings(R"({"Name": "Stats_Config", "Fullscreen": false})");
    const fs::path track = folder.Path() / "track.txt";
    ASSERT_EQ(Run({"--scene", "Scene_Fixture", "--frames", "4", "--dt", "0.5", "--track", "Object_Mover:" + track.string()}),
              0);
    // A row is the frame, x, y and the two parts of the velocity. Reading stops at the first word
    // that is no number, so a dash row would come out with one value and fail the size check.
    std::istringstream lines(ReadWholeFile(track));
    std::vector<std::vector<double>> rows;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<double> row;
        for (double v; in >> v;) row.push_back(v);
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 5u) << "line " << i + 1;
        EXPECT_EQ(rows[i][0], static_cast<double>(i + 1));
        EXPECT_EQ(rows[i][3], 0.0) << "no physics, no velocity";
        EXPECT_EQ(rows[i][4], 0.0);
    }
    // The first tick starts the scene; a frame of 0.5 s runs only the bound of ticks (the rest
    // of the stall is dropped), and the track line follows each frame's last tick.
    for (size_t i = 0; i < rows.size(); ++i) {
        // After frame n, n times the bound of ticks have run, and the first of them only started
        // the scene, hence the minus one. Were the bound 5, frame 2 would stand at 2 * 5 - 1 = 9
        // ticks of movement.
        const double t = static_cast<double>(Engine::MaxTicksPerFrame * static_cast<int>(i + 1) - 1) *
                         static_cast<double>(Engine::TickSeconds);
        EXPECT_NEAR(rows[i][1], 10.0 + 80.0 * std::sin(10.0 * t), 0.05) << "frame " << i + 1;
        EXPECT_NEAR(rows[i][2], 20.0 + 160.0 * std::sin(20.0 * t), 0.05) << "frame " << i + 1;
    }

    // Writes to the same path as the run above, so comparing the whole text also shows that the
    // earlier rows are gone.
    ASSERT_EQ(Run({"--scene", "Scene_Fixture", "--frames", "2", "--track", "Object_Nobody:" + track.string()}), 0);
    EXPECT_EQ(ReadWholeFile(track), "1 -\n2 -\n");
}

// With --track-bits every number is its float's bits: the same run gives the same floats.
TEST_F(SimTest, TrackBitsWriteEachFloatsExactBits) {
    Write("Assets/JSONs/LevelObjects/Object_Mover.json",
          R"({"Name": "Object_Mover", "Transform": {"Translation": [10, 20, 0], "Scale": [1, 1]},)"
          R"( "BehaviorFigureEight": {}})");
    Write("Assets/JSONs/Scenes/Scene_Fixture.json",
          R"({"SceneName": "Scene_Fixture", "Objects": [{"Name": "Object_Mover"}]})");
    Settings(R"({"Name": "Stats_Config", "Fullscreen": false})");
    const fs::path plain = folder.Path() / "plain.txt", bits = folder.Path() / "bits.txt";
    const std::vector<std::string> run = {"--scene", "Scene_Fixture", "--frames", "5", "--headless"};
    std::vector<std::string> plainArgs = run, bitsArgs = run;
    plainArgs.insert(plainArgs.end(), {"--track", "Object_Mover:" + plain.string()});
    bitsArgs.insert(bitsArgs.end(), {"--track", "Object_Mover:" + bits.string(), "--track-bits"});
    ASSERT_EQ(Run(plainArgs), 0);
    ASSERT_EQ(Run(bitsArgs), 0);
    std::istringstream plainLines(ReadWholeFile(plain)), bitsLines(ReadWholeFile(bits));
    int lines = 0;
    // Stops at the end of the shorter file, which is why the count of lines is checked afterwards.
    for (std::string p, b; std::getline(plainLines, p) && std::getline(bitsLines, b); ++lines) {
        std::istringstream plainIn(p), bitsIn(b);
        int plainFrame = 0, bitsFrame = 0;
        plainIn >> plainFrame;
        bitsIn >> bitsFrame;
        EXPECT_EQ(bitsFrame, plainFrame);
        for (int i = 0; i < 4; ++i) {
            double value = 0.0;
            std::string word;
            plainIn >> value;
            bitsIn >> word;
            // Eight hex digits are the 32 bits of one float. The length is checked before stoul,
            // which throws on an empty word.
            ASSERT_EQ(word.size(), 8u) << b;
            const float decoded = std::bit_cast<float>(static_cast<uint32_t>(std::stoul(word, nullptr, 16)));
            // The plain file holds decimal text, so the match is approximate: within 0.001 for
            // values up to 1 and within a thousandth of the value beyond that, such as 0.09 at 90.
            EXPECT_NEAR(decoded, value, 1e-3 * std::max(1.0, std::abs(value))) << "line " << lines + 1 << ": " << b;
        }
    }
    EXPECT_EQ(lines, 5);
    // The first frame starts the scene at x = 10 exactly.
    EXPECT_EQ(ReadWholeFile(bits).substr(0, 11), "1 41200000 ");
}

TEST_F(SimTest, ScreenshotIsAPngOfTheWindow) {
    Settings(R"({"Name": "Stats_Config", "Fullscreen": false})");
    fs::path shot = folder.Path() / "shot.png";
    ASSERT_EQ(Run({"--frames", "2", "--screenshot", "2:" + shot.string()}), 0);
    std::string png = ReadWholeFile(shot);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores integers with the high byte first. Each char goes through unsigned char, since a
    // signed one with its top bit set would spread its sign over the higher bytes.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // The 8-byte signature, then the header chunk's length and type at 4 bytes each, put the width
    // at byte 16 and the height at byte 20.
    EXPECT_EQ(be32(16), 1600u);
    EXPECT_EQ(be32(20), 900u);
}

// Headless frames only record their draw list; a screenshot frame is drawn for real, the same
// as without the option.
TEST_F(SimTest, HeadlessRunsRecordTheDrawListAndStillTakeRealScreenshots) {
    Settings(R"({"Name": "Stats_Config", "Fullscreen": false})");
    Write("Assets/JSONs/LevelObjects/Object_Block.json",
          R"({"Name": "Object_Block", "Transform": {"Scale": [90, 60]}, "Sprite": {}})");
    std::string objects;
    for (int i = 0; i < 12; ++i) {
        // Blocks are 90 wide and 110 apart in x, so none overlap and the three depths cannot
        // change the picture. Block 5, for example, lies at (-50, -60, 2).
        objects += std::string(i ? ", " : "") + R"({"Name": "Object_Block", "Translation": [)" +
                   std::to_string(i * 110 - 600) + ", " + std::to_string((i % 4) * 90 - 150) + ", " +
                   std::to_string(i % 3) + "]}";
    }
    Write("Assets/JSONs/Scenes/Scene_Blocks.json", R"({"SceneName": "Scene_Blocks", "Objects": [)" + objects + "]}");
    struct Case {
        bool headless;
        const char* shot;
    };
    std::string pngs[2];
    for (const Case& c : {Case{false, "real.png"}, Case{true, "headless.png"}}) {
        const fs::path shot = folder.Path() / c.shot;
        // The shot is taken at frame 2 of 3, so the dump describes a last frame that was not
        // itself a screenshot frame.
        std::vector<std::string> args = {"--scene", "Scene_Blocks", "--frames", "3", "--screenshot", "2:" + shot.string()};
        if (c.headless) args.push_back("--headless");
        rapidjson::Document dump;
        ASSERT_EQ(Run(args, &dump), 0) << c.shot;
        EXPECT_EQ(dump["drawList"]["headless"].GetBool(), c.headless);
        EXPECT_EQ(dump["drawList"]["items"].GetUint64(), 12u) << c.shot;
        EXPECT_EQ(dump["drawList"]["drawCalls"].GetInt(), 1) << c.shot;  // all untextured: one run
        pngs[c.headless ? 1 : 0] = ReadWholeFile(shot);
    }
    EXPECT_EQ(pngs[0], pngs[1]);
    // The first block's centre, at world (-600, -150), in the colour of a sprite without art.
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which fixes the 4 bytes per pixel used
    // below.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(pngs[1].data()),
                                                  static_cast<int>(pngs[1].size()), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The origin is the window's centre and world y points up: column 800 - 600 = 200, row 450 +
    // 150 = 600, so the byte offset is (600 * 1600 + 200) * 4 = 3840800.
    const unsigned char* centre = pixels + (static_cast<size_t>(600) * static_cast<size_t>(width) + 200) * 4;
    // An EXPECT rather than an ASSERT, so that a wrong colour still reaches the call that frees
    // the pixels.
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{230, 28, 255}));
    stbi_image_free(pixels);
}

}  // namespace
