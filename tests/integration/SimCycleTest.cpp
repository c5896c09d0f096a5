// The driver's long run: every scene file in turn, one log line per round.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/DriverFolderTest.h"
#include "support/TestSupport.h"

namespace {

struct SimCycleTest : DriverFolderTest {
    void SetUp() override {
        DriverFolderTest::SetUp();
        // A fountain of short-lived particles: every round makes and destroys dozens of objects.
        Write("Assets/JSONs/ParticleBase.json", R"({"Name": "ParticleBase", "Transform": {}, "Physics": {}, "Sprite": {}})");
        Write("Assets/JSONs/LevelObjects/Object_Fountain.json",
              R"({"Name": "Object_Fountain", "Transform": {}, "ParticleEmitter": {"PlayOnAwake": true, "Looping": true,
                  "Duration": 1, "Frequency": 400, "MaxParticles": 1000, "Particle_LifeTime": 0.02}})");
        Write("Assets/JSONs/LevelObjects/Object_Still.json", R"({"Name": "Object_Still", "Transform": {}})");
        // Named differently from its file, as the turnstile painted as "Object_3" is.
        Write("Assets/JSONs/LevelObjects/Object_Alias.json", R"({"Name": "Gate", "Transform": {}})");
        Write("Assets/JSONs/Scenes/Scene_A.json", R"({"SceneName": "Scene_A", "Objects": [{"Name": "Object_Fountain"}]})");
        Write("Assets/JSONs/Scenes/Scene_B.json",
              R"({"SceneName": "Scene_B", "Objects": [{"Name": "Object_Still"}, {"Name": "Object_Alias"}]})");
        Write("Assets/JSONs/Scenes/Scene_Tutorial.json", R"({"SceneName": "Scene_Tutorial", "Objects": []})");
        Write("play.txt", "2 D\n1\n2 SPACE\n");
    }
};

TEST_F(SimCycleTest, EveryRoundPlaysEachSceneAndLeavesTheRecordsAndCachesAsTheFirstDid) {
    // Four scene files at 5 frames each: a round is 20 frames; 70 frames finish three rounds,
    // each logged after its last frame.
    const std::string log = (folder.Path() / "cycle.jsonl").string();
    ChildProcess child(TARNWICK_SIM_EXE,
                       {"--dt", "0.01", "--frames", "70", "--cycle-scenes", "0.05", "--input-loop", "--input",
                        (game / "play.txt").string(), "--cycle-log", log, "--dump",
                        (folder.Path() / "dump.json").string()},
                       game.string(), home.string());
    ASSERT_EQ(child.Wait(120.0), 0) << child.Stderr();
    const std::vector<rapidjson::Document> rounds = CycleRounds(log);
    ASSERT_EQ(rounds.size(), 3u);
    for (size_t i = 0; i < rounds.size(); ++i) {
        EXPECT_EQ(rounds[i]["round"].GetInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(rounds[i]["frame"].GetInt(), 20 * (static_cast<int>(i) + 1));
        EXPECT_GT(rounds[i]["rssKiB"].GetInt64(), 0);
        // Destroyed particles leave no record behind and scenes loaded again add nothing to the
        // caches: each round ends with what the first had.
        for (const char* counter : {"liveRecords", "templates", "textures", "skeletons"}) {
            ASSERT_TRUE(rounds[i].HasMember(counter)) << counter;
            EXPECT_EQ(rounds[i][counter].GetInt(), rounds[0][counter].GetInt()) << counter << ", round " << i + 1;
        }
        if (i > 0) {
            EXPECT_GE(rounds[i]["traceBytes"].GetInt64(), rounds[i - 1]["traceBytes"].GetInt64());
        }
    }
    // Frames 61 to 65 play "Scene_A" again, 66 to 70 "Scene_B"; nothing else is left loaded.
    rapidjson::Document dump;
    dump.Parse(ReadWholeFile(folder.Path() / "dump.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    ASSERT_EQ(dump["scenes"].Size(), 1u);
    EXPECT_STREQ(dump["scenes"][0]["name"].GetString(), "Scene_B");
}

}  // namespace
