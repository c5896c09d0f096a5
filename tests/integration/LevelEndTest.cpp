// Ends the street levels while the mixer thread plays through the real output device (SDL's
// dummy driver here): each level's scripted run to the results screen and back to the level
// select, and fifty ends of each level in a row in one process. Ending a level stops the
// door's sounds and unloads the scene in the next frames, while those sounds still fade out
// on the mixer thread; the thread-sanitizer build runs these tests too.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "InputScript.h"
#include "SimRun.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/SaveFolder.h"
#include "gameplay/BehaviorLevelGoal.h"
#include "gameplay/BehaviorPlayerController.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "objects/ComponentType.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/Replay.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"
#include "mixer/Mixer.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace mix = tarn::mix;

// What the probes saw over one run.
struct LevelEndTally {
    std::string level;       // the level the results screen sends back to
    int wanted = 0;          // ends to reach before the results screen stays
    int levelStarts = 0;
    int doorsReached = 0;    // frames on which a level's door turned reached
    int resultsShown = 0;
    std::vector<std::string> scenesSeen;  // each scene the probes started in, in order
};

LevelEndTally& EndTally() {
    static LevelEndTally tally;
    return tally;
}

constexpr int kPlaceSkaterAt = 20;  // level frames before the skater is put on the door
constexpr int kReloadAt = 10;       // results frames before the level loads again

// In a level: after a few frames, puts the skater on the exit door (only in runs that ask for
// repeated ends). On the results screen: after a few frames, loads the level again until
// enough ends were reached. Stands in for a type no level or results object uses.
class LevelEndProbe : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorFigureEight;
    static constexpr const char* TypeName = "BehaviorFigureEight";
    LevelEndProbe() : Component(TypeNumber) {}
    Component* Clone() const override { return new LevelEndProbe(*this); }
    void Read(const JsonValue&) {}
    void Update(float dt) override {
        Component::Update(dt);
        if (!owner || !owner->sceneObjects) return;
        LevelEndTally& tally = EndTally();
        GameObject* door = nullptr;
        GameObject* skater = nullptr;
        for (GameObject* object : *owner->sceneObjects) {
            if (object->Get<BehaviorLevelGoal>()) door = object;
            if (object->Get<BehaviorPlayerController>()) skater = object;
        }
        SceneSystem* scenes = GetEngine().Get<SceneSystem>();
        if (++frames == 1) {
            tally.scenesSeen.push_back(scenes && scenes->CurrentScene() ? scenes->CurrentScene()->name : "");
            if (door) ++tally.levelStarts; else ++tally.resultsShown;
        }
        if (door) {
            BehaviorLevelGoal* goal = door->Get<BehaviorLevelGoal>();
            if (goal->reached && !doorSeen) {
                ++tally.doorsReached;
            } else if (goal->reached && tally.wanted > 0) {
                // The door has stopped its sounds; leave for the results while they still fade
                // out on the mixer thread, as a run faster than real time does.
                if (skater) skater->Get<BehaviorPlayerController>()->victoryAnimDone = true;
            }
            doorSeen = goal->reached;
            if (tally.wanted > 0 && frames == kPlaceSkaterAt - 1) WaitForTheMixer();
            if (tally.wanted > 0 && frames == kPlaceSkaterAt && skater) {
                const Vec3 at = door->Get<Transform>()->translation;
                skater->Get<Transform>()->SetTranslation(at.x, at.y, skater->Get<Transform>()->translation.z);
            }
        } else if (frames == kReloadAt && tally.wanted > 0 && scenes) {
            if (tally.resultsShown < tally.wanted) {
                scenes->UnloadScene(scenes->CurrentScene()->name);
                scenes->LoadScene(tally.level);
            } else {
                GetEngine().running = false;  // enough ends: the run stops here
            }
        }
    }
    int frames = 0;
    bool doorSeen = false;

private:
    // Frames here run far faster than real time: waits until the output thread has mixed a few
    // blocks of the level, so the door's twinkles are sounding when it stops them.
    static void WaitForTheMixer() {
        AudioSystem* audio = AudioSystem::Instance();
        mix::ChannelGroup* master = nullptr;
        if (!audio || !audio->system || audio->system->getMasterChannelGroup(&master) != mix::OK) return;
        unsigned long long start = 0, now = 0;
        master->getDSPClock(&start, nullptr);
        for (int i = 0; i < 1000 && now < start + 4 * 960; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            master->getDSPClock(&now, nullptr);
        }
    }
};

struct EndLevel {
    const char* scene;
    const char* script;
    int scriptFrames;  // enough for the scripted run to reach the results screen
};

const EndLevel kEndLevels[] = {
    {"Scene_LevelOne", "level_one_run.txt", 1540},
    {"Scene_LevelTwo", "level_two_run.txt", 1480},
    {"Scene_LevelThree", "level_three_run.txt", 1420},
};

// Window pixels of a results-screen point (laid out for 1600 x 900 at camera scale 1.5).
std::string ResultsClick(float x, float y) {
    const std::string at = "mouse " + std::to_string(800.0f + x / 1.5f) + " " + std::to_string(450.0f - y / 1.5f);
    return "2 " + at + "\n2 " + at + " lmb\n3 " + at + "\n";
}

class LevelEnd : public ::testing::TestWithParam<EndLevel> {
protected:
    ScopedWorkingFolder folder;
    fs::path source = TARNWICK_SOURCE_DIR;
    rapidjson::Document dump;

    void SetUp() override {
        MirrorGameFolder(source, folder.Path() / "home", MirrorFiles::Copies, true);
        WriteDocument("Object_LevelEndProbe", R"({"Name": "Object_LevelEndProbe", "BehaviorFigureEight": {}})");
        ComponentRegistry::OverrideMaker(LevelEndProbe::TypeName, &MakeManager<ComponentManager<LevelEndProbe>>);
        EndTally() = LevelEndTally{};
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }

    // Puts the probe first in a scene file of the game folder.
    void AddProbe(const std::string& scene) {
        const fs::path file = fs::path("Assets/JSONs/Scenes") / (scene + ".json");
        std::string text = ReadWholeFile(file);
        const std::string objects = "\"Objects\": [";
        const size_t at = text.find(objects);
        ASSERT_NE(at, std::string::npos) << scene;
        text.insert(at + objects.size(), R"({"Name": "Object_LevelEndProbe"},)");
        fs::remove(file);  // a copy, never the source tree's file
        WriteWholeFile(file, text);
    }

    int Run(const std::string& scene, const std::string& scriptText, int frames) {
        std::string error;
        auto script = ParseInputScript(scriptText, error);
        EXPECT_TRUE(script) << error;
        if (!script) return -1;
        SimOptions options;
        options.scene = scene;
        options.frames = frames;
        options.dt = 1.0f / 30.0f;
        options.dumpFile = (folder.Path() / "dump.json").string();
        options.headless = true;  // nothing here reads pixels; the mixer runs on its own thread
        const int status = RunSimulation(options, *script);
        GetEngine().running = true;  // a stopped run clears the process-wide flag
        dump.Parse(ReadWholeFile(options.dumpFile).c_str());
        return status;
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        if (dump.IsObject())
            for (const auto& scene : dump["scenes"].GetArray()) names.push_back(scene["name"].GetString());
        return names;
    }
};

TEST_P(LevelEnd, TheScriptedRunReachesTheResultsAndItsExitLeadsBackToTheLevelSelect) {
    const EndLevel& level = GetParam();
    AddProbe(level.scene);
    AddProbe("Scene_Win");
    if (HasFatalFailure()) return;
    const std::string run = ReadWholeFile(source / "tests/integration/scripts" / level.script);
    // The script ends at the door; the results screen counts its stars, then "Exit".
    const std::string script = run + "150\n" + ResultsClick(560.0f, -420.0f) + "30\n";
    ASSERT_EQ(Run(level.scene, script, level.scriptFrames + 190), 0);
    const LevelEndTally& tally = EndTally();
    EXPECT_EQ(tally.scenesSeen, (std::vector<std::string>{level.scene, "Scene_Win"}));
    EXPECT_EQ(tally.doorsReached, 1);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_LevelSelect"});

    // The run's input is kept as the level's last and, the first time, its best run, with the
    // time the records got.
    rapidjson::Document records;
    records.Parse(ReadWholeFile(SaveFolderPath() + "Stats_Records.json").c_str());
    ASSERT_TRUE(records.IsObject() && records.HasMember((std::string(level.scene) + "Total").c_str()));
    const float total = records[(std::string(level.scene) + "Total").c_str()].GetFloat();
    for (const std::string& path : {Replay::LastPath(level.scene), Replay::BestPath(level.scene)}) {
        Replay kept;
        ASSERT_EQ(kept.Read(path), Replay::Status::Ok) << path;
        EXPECT_EQ(kept.level, level.scene);
        EXPECT_EQ(kept.finishTime, total);
        // The level ran from the first tick to the door, a few hundred ticks past the timer's start.
        EXPECT_GE(kept.ticks.size(), static_cast<size_t>(total * 60.0f));
        std::cout << path << ": " << fs::file_size(path) << " bytes, " << kept.ticks.size() << " ticks\n";
    }
}

TEST_P(LevelEnd, FiftyEndsInARowInOneProcessWhileTheMixerPlays) {
    const EndLevel& level = GetParam();
    AddProbe(level.scene);
    AddProbe("Scene_Win");
    if (HasFatalFailure()) return;
    constexpr int kEnds = 50;
    LevelEndTally& tally = EndTally();
    tally.level = level.scene;
    tally.wanted = kEnds;
    // Each end: the probe's wait, the skater's victory, the results screen's wait; with room.
    ASSERT_EQ(Run(level.scene, "1\n", kEnds * 150), 0);
    EXPECT_EQ(tally.levelStarts, kEnds);
    EXPECT_EQ(tally.doorsReached, kEnds);
    EXPECT_EQ(tally.resultsShown, kEnds);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Scene_Win"}) << "the last results screen stays";
}

INSTANTIATE_TEST_SUITE_P(StreetLevels, LevelEnd, ::testing::ValuesIn(kEndLevels),
                         [](const ::testing::TestParamInfo<EndLevel>& info) { return std::string(info.param.scene); });

}  // namespace
