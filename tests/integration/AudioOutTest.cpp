/*
 * Has the driver render its mix to a WAV file in a child process and measures the samples that
 * come back. The fixture lays out a one-object scene whose sound is a generated tone; Run starts
 * the driver on that scene, waits for it to exit and only then reads the file. AudibleStretch
 * reduces the samples to where sound begins and ends, so length, timing and silence can be checked
 * without comparing waveforms.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/DriverFolderTest.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The engine driver in a game folder of the test's own, writing its mix to a WAV file.
struct AudioOutTest : DriverFolderTest {
    void SetUp() override {
        DriverFolderTest::SetUp();
        fs::create_directories(game / "Assets" / "Audio");
        // These files form a chain: the scene names the object, the object points to the sound's
        // JSON, and that names the beep. The paths and names must stay in step with each other and
        // with the scene Run asks for.
        Write("Assets/JSONs/LevelObjects/Object_Radio.json",
              R"({"Name": "Object_Radio", "Transform": {}, "AudioSource": "Assets/JSONs/RadioSound.json"})");
        Write("Assets/JSONs/RadioSound.json",
              R"({"Sound": "Assets/Audio/beep.wav", "Volume": 1, "Play on Load": true})");
        Write("Assets/JSONs/Scenes/Scene_Radio.json",
              R"({"SceneName": "Scene_Radio", "Objects": [{"Name": "Object_Radio"}]})");
        WriteBeep((game / "Assets/Audio/beep.wav").string(), 0.25);
    }

    // The sine peaks at 0.05, fifty times AudibleStretch's default threshold. 0.25 s at 48000 Hz
    // gives 12000 samples, the length the first test looks for.
    static void WriteBeep(const std::string& path, double seconds) {
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        std::vector<float> data(static_cast<size_t>(seconds * 48000));
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<float>(0.05 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 48000.0));
        sf_writef_float(file, data.data(), static_cast<sf_count_t>(data.size()));
        sf_close(file);
    }

    // The rendered file as interleaved stereo; empty when it cannot be read.
    std::vector<float> Run(const std::vector<std::string>& args, const std::string& wav, int* rate = nullptr) {
        std::vector<std::string> all = args;
        // The driver gets `wav` as it stands, while the read below looks under the game folder, so
        // callers pass a path relative to that folder.
        all.insert(all.end(), {"--scene", "Scene_Radio", "--audio-out", wav, "--headless"});
        ChildProcess child(TARNWICK_SIM_EXE, all, game.string(), home.string());
        // A function that returns a value cannot use ASSERT, so a failed run is recorded here and
        // the read still goes ahead.
        EXPECT_EQ(child.Wait(120.0), 0) << child.Stderr();
        SF_INFO info{};
        SNDFILE* file = sf_open((game / wav).string().c_str(), SFM_READ, &info);
        if (!file) return {};
        EXPECT_EQ(info.channels, 2);
        if (rate) *rate = info.samplerate;
        // Two floats for each stereo frame; sf_readf_float counts frames, not floats.
        std::vector<float> samples(static_cast<size_t>(info.frames) * 2);
        sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);
        return samples;
    }
};

// First and last stereo frame above the threshold, or -1.
std::pair<int, int> AudibleStretch(const std::vector<float>& samples, float threshold = 1e-3f) {
    int first = -1, last = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) <= threshold) continue;
        // Left and right of one frame sit side by side, so samples 6 and 7 both give frame 3.
        const int frame = static_cast<int>(i / 2);
        if (first < 0) first = frame;
        last = frame;
    }
    return {first, last};
}

TEST_F(AudioOutTest, WritesEveryFramesMixAndTheSoundThatPlaysOnLoad) {
    const struct {
        const char* dt;
        int frames;
        int perFrame;  // round(dt x 48000)
        const char* settings;
        bool audible;
    } cases[] = {
        {"0.0166666667", 30, 800, R"({"Name": "Stats_Config", "Fullscreen": false})", true},
        {"0.01", 50, 480, R"({"Name": "Stats_Config", "Fullscreen": false})", true},
        {"0.0123", 40, 590, R"({"Name": "Stats_Config", "Fullscreen": false})", true},
        // The saved effects volume reaches the effects group.
        {"0.02", 25, 960, R"({"Name": "Stats_Config", "Fullscreen": false, "SFXVolume": 0.0})", false},
    };
    for (const auto& c : cases) {
        Settings(c.settings);
        int rate = 0;
        const std::vector<float> samples = Run({"--dt", c.dt, "--frames", std::to_string(c.frames)}, "out.wav", &rate);
        EXPECT_EQ(rate, 48000);
        // For 0.0123 the step is 590.4 samples, rounded to 590: 40 frames make 23600 stereo
        // frames, or 47200 floats. The muted case must have its full length too.
        ASSERT_EQ(samples.size(), static_cast<size_t>(c.frames) * c.perFrame * 2) << "dt " << c.dt;
        const auto [first, last] = AudibleStretch(samples);
        if (!c.audible) {
            EXPECT_EQ(first, -1) << "dt " << c.dt;
            continue;
        }
        // It starts within the first two frames and lasts the beep's 0.25 s, then silence.
        EXPECT_GE(first, 0) << "dt " << c.dt;
        EXPECT_LE(first, 2 * c.perFrame) << "dt " << c.dt;
        EXPECT_NEAR(last - first, 12000, 300) << "dt " << c.dt;
        // At 0.0123 a beep that starts by frame 1180 ends near 13180, well before the limit of
        // 22600.
        EXPECT_LT(last, c.frames * c.perFrame - 1000) << "dt " << c.dt;
    }
}

TEST_F(AudioOutTest, TwoRunsAreTheSameToTheSample) {
    Settings(R"({"Name": "Stats_Config", "Fullscreen": false})");
    const std::vector<float> one = Run({"--frames", "20"}, "one.wav");
    const std::vector<float> two = Run({"--frames", "20"}, "two.wav");
    // No --dt is given, so 800 samples a frame expects a default step of 1/60 s.
    ASSERT_EQ(one.size(), 20u * 800u * 2u);
    EXPECT_EQ(one, two);
    // Two silent files would also be equal, so the sound itself has to be there.
    EXPECT_NE(AudibleStretch(one).first, -1);
}

TEST_F(AudioOutTest, AnUnwritableFileIsAnError) {
    ChildProcess child(TARNWICK_SIM_EXE, {"--frames", "2", "--audio-out", "no/such/folder/out.wav", "--headless"}, game.string(),
                       home.string());
    EXPECT_EQ(child.Wait(60.0), 1);
    EXPECT_NE(child.Stderr().find("cannot write audio file"), std::string::npos);
}

}  // namespace
