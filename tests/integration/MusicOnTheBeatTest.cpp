// Level music through the engine driver, measured in the rendered mix: a layer that enters
// on a cue starts on the beat grid to the sample, whatever the frame times.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "InputScript.h"
#include "SimRun.h"
#include "audio/ILevelProgress.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "objects/ComponentType.h"
#include "support/TestSupport.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the level statistics: progress 10 from its 100th update on.
class ScriptedProgress : public Component, public ILevelProgress {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorObjectLevelStats;
    static constexpr const char* TypeName = "BehaviorObjectLevelStats";
    ScriptedProgress() : Component(TypeNumber) {}
    Component* Clone() const override { return new ScriptedProgress(*this); }
    void Read(const JsonValue&) {}
    void Update(float dt) override {
        Component::Update(dt);
        ++updates;
    }
    int Progress() const override { return updates >= 100 ? 10 : 0; }
    int updates = 0;
};

// A mono click: a flat block that starts at full level on its first sample.
void WriteClick(const fs::path& path, double seconds) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> data(static_cast<size_t>(seconds * 48000), 0.0f);
    for (size_t i = 0; i < 480; ++i) data[i] = 0.2f;
    sf_writef_float(file, data.data(), static_cast<sf_count_t>(data.size()));
    sf_close(file);
}

std::vector<float> ReadStereo(const fs::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> samples(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

// The first frame of one side above the threshold; -1 when silent.
long FirstAudible(const std::vector<float>& stereo, int side, float threshold = 1e-3f) {
    for (size_t i = static_cast<size_t>(side); i < stereo.size(); i += 2) {
        if (std::fabs(stereo[i]) > threshold) return static_cast<long>(i / 2);
    }
    return -1;
}

struct MusicOnTheBeatTest : ::testing::Test {
    ScopedWorkingFolder folder;

    void SetUp() override {
        const fs::path source = TARNWICK_SOURCE_DIR;
        fs::create_directories("Logs/Trace");
        fs::create_directories("Source");
        fs::create_directories("Assets/Audio/Music/Test");
        testplatform::LinkFolder(source / "Source" / "Shaders", "Source/Shaders");
        WriteDocument("Scene_Boot", R"({"SceneName": "Scene_Boot", "Objects": []})");
        WriteWholeFile(folder.Path() / "home/Documents/Quorvel/Tarnwick/Stats_Config.json",
                       R"({"Name": "Stats_Config", "Fullscreen": false})");
        testplatform::SetTestHome((folder.Path() / "home"));
        WriteClick("Assets/Audio/Music/Test/first.wav", 8.0);
        WriteClick("Assets/Audio/Music/Test/second.wav", 4.0);
        // The first layer (left) starts on beat 0; the second (right) is silent until the
        // progress reaches 10, then enters on the third beat of a four-beat phrase.
        WriteWholeFile("Assets/JSONs/Audio/Tracks/Test/First.json",
                       R"({"Volume": 1, "Pan": -1, "Sounds": ["Assets/Audio/Music/Test/first.wav"], "TDO": [0, 1, 0]})");
        WriteWholeFile("Assets/JSONs/Audio/Tracks/Test/Second.json",
                       R"({"Volume": 1, "Pan": 1, "Sounds": [0, "Assets/Audio/Music/Test/second.wav"],)"
                       R"( "TDO": [[0, 1, 0], [10, 4, 2]]})");
        WriteDocument("Object_Music",
                      R"({"Name": "Object_Music", "Transform": {}, "LevelSound": {"Tempo": 120, "Music Sources": [)"
                      R"("Assets/JSONs/Audio/Tracks/Test/First.json", "Assets/JSONs/Audio/Tracks/Test/Second.json"]}})");
        WriteDocument("Object_LevelStats", R"({"Name": "Object_LevelStats", "BehaviorObjectLevelStats": {}})");
        WriteDocument("Scene_Music", R"({"SceneName": "Scene_Music", "Objects": [{"Name": "Object_LevelStats"}, {"Name": "Object_Music"}]})");
        ComponentRegistry::OverrideMaker(ScriptedProgress::TypeName, &MakeManager<ComponentManager<ScriptedProgress>>);
    }
    void TearDown() override { ComponentRegistry::ClearOverrides(); }
};

TEST_F(MusicOnTheBeatTest, TheSecondLayerLandsOnTheBeatGridWhateverTheFrameTimes) {
    const struct {
        const char* name;
        std::vector<float> steps;
        int frames;
    } rows[] = {
        {"fixed 1/60", {1.0f / 60.0f}, 330},
        {"uneven", {0.011f, 0.023f, 0.017f, 0.009f, 0.031f}, 330},
        {"30 and 144 Hz", {1.0f / 30.0f, 1.0f / 144.0f}, 330},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimOptions options;
        options.scene = "Scene_Music";
        options.frames = row.frames;
        options.dtSequence = row.steps;
        options.audioOutFile = "music.wav";
        options.headless = true;
        ASSERT_EQ(RunSimulation(options, InputScript{}), 0);
        const std::vector<float> mix = ReadStereo("music.wav");
        const long first = FirstAudible(mix, 0);
        const long second = FirstAudible(mix, 1);
        ASSERT_GE(first, 0);
        ASSERT_GT(second, first);
        // Whole beats apart (24000 samples at 120 BPM), to within 1 ms.
        const long apart = second - first;
        const long offGrid = apart - std::lround(static_cast<double>(apart) / 24000.0) * 24000;
        EXPECT_LE(std::labs(offGrid), 48) << "first " << first << " second " << second;
        EXPECT_GE(apart, 24000 * 4);  // not before the progress reached 10
        std::cout << row.name << ": layers " << apart << " samples apart, " << offGrid << " off the grid\n";
    }
}

}  // namespace
