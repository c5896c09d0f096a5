// The long run a player makes by changing scenes for hours: the driver plays every committed
// scene in turn, thirty rounds, in a folder holding only the game's files, and resident memory
// after the last round stays within 3 % of the second round's (the first round still loads
// what every later one shares).
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/DriverFolderTest.h"
#include "support/TestSupport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNWICK_SOAK_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TARNWICK_SOAK_UNDER_ASAN 1
#endif

namespace {

constexpr int kSoakRounds = 30;
constexpr int kSoakFramesPerScene = 60;  // one second of game time at the step below
constexpr double kSoakGrowthLimit = 0.03;

struct SoakMemoryTest : DriverFolderTest {
    int sceneCount = 0;

    void SetUp() override {
#if defined(TARNWICK_SOAK_UNDER_ASAN)
        GTEST_SKIP() << "the sanitizer's own memory hides the game's; tools/soak/run checks that build";
#endif
        DriverFolderTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path assets = fs::path(TARNWICK_SOURCE_DIR) / "Assets";
        // The real files in place of the fixture's (MinGW's copy will not merge into an existing folder).
        fs::remove_all(game / "Assets");
        fs::copy(assets, game / "Assets", fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(assets / "JSONs" / "Scenes")) {
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() == ".json" && stem.rfind("Scene_", 0) == 0) ++sceneCount;
        }
    }
};

std::string SoakRoundFigures(const std::vector<rapidjson::Document>& rounds, const char* counter) {
    std::string text;
    for (const auto& round : rounds) text += (text.empty() ? "" : " ") + std::to_string(round[counter].GetInt64());
    return text;
}

TEST_F(SoakMemoryTest, ThirtyRoundsOfEveryScenePayNoMoreMemoryThanTheSecond) {
    ASSERT_GT(sceneCount, 0);
    const int frames = kSoakRounds * sceneCount * kSoakFramesPerScene;
    const std::string log = (folder.Path() / "cycle.jsonl").string();
    ChildProcess child(TARNWICK_SIM_EXE,
                       {"--headless", "--cycle-scenes", "1", "--frames", std::to_string(frames), "--dt", "0.0166666675",
                        "--cycle-log", log},
                       game.string(), home.string());
    ASSERT_EQ(child.Wait(280.0), 0) << child.Stderr();
    const std::vector<rapidjson::Document> rounds = CycleRounds(log);
    ASSERT_EQ(rounds.size(), static_cast<size_t>(kSoakRounds));
    const std::string figures = SoakRoundFigures(rounds, "rssKiB");
    std::cout << "resident memory per round (KiB): " << figures << std::endl;
    const double second = static_cast<double>(rounds[1]["rssKiB"].GetInt64());
    const double last = static_cast<double>(rounds.back()["rssKiB"].GetInt64());
    ASSERT_GT(second, 0.0);
    EXPECT_LE((last - second) / second, kSoakGrowthLimit) << "per round (KiB): " << figures;
    // Each cache holds after every round what it held after the first one.
    for (const char* counter : {"liveRecords", "templates", "textures", "skeletons"}) {
        const std::string first = std::to_string(rounds[0][counter].GetInt64());
        std::string same;
        for (size_t i = 0; i < rounds.size(); ++i) same += (i ? " " : "") + first;
        EXPECT_EQ(SoakRoundFigures(rounds, counter), same) << counter << " per round";
    }
}

}  // namespace
