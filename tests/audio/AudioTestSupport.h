#pragma once
#include <filesystem>
// The audio tests' world: a working folder of its own, an audio system mixing on the test's
// thread, tone files written with libsndfile, and measurements of what the mix put out.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioSystem.h"
#include "audio/SoundGroup.h"
#include "engine/RandomSource.h"
#include "support/TestSupport.h"

namespace audiotest {

constexpr int kRate = 48000;

struct Stereo {
    std::vector<float> left, right;
    int Frames() const { return static_cast<int>(left.size()); }
};

inline double Peak(const std::vector<float>& x, int from = 0, int to = -1) {
    if (to < 0) to = static_cast<int>(x.size());
    double peak = 0.0;
    for (int i = from; i < to; ++i) peak = std::max(peak, std::fabs(static_cast<double>(x[static_cast<size_t>(i)])));
    return peak;
}

// The last frame louder than `threshold` on either side, or -1.
inline int LastAudible(const Stereo& audio, double threshold = 1e-4) {
    for (int i = audio.Frames() - 1; i >= 0; --i) {
        if (std::fabs(audio.left[static_cast<size_t>(i)]) > threshold ||
            std::fabs(audio.right[static_cast<size_t>(i)]) > threshold)
            return i;
    }
    return -1;
}

// A mono sine tone; `amplitude` small enough to stay below the master compressor's threshold.
inline void WriteTone(const std::string& path, double seconds, double amplitude = 0.02, double frequency = 440.0) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << path;
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / kRate));
    sf_writef_float(file, data.data(), frames);
    sf_close(file);
}

class AudioTest : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    std::unique_ptr<AudioSystem> audio;

    void SetUp() override {
        // Varied plays draw from this source; the same draws in every test, whatever ran before.
        RandomSource::For(RandomSource::Purpose::SoundVariation).Seed(20240601u);
        // Audio paths in documents are only opened inside the game's Assets folder.
        std::filesystem::create_directories("Assets");
        AudioSystem::SetManualOutput(true);
        audio = std::make_unique<AudioSystem>();
        ASSERT_NE(audio->system, nullptr);
    }
    void TearDown() override {
        audio.reset();
        AudioSystem::SetManualOutput(false);
    }

    Stereo Render(int frames) {
        std::vector<float> interleaved(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(audio->Render(interleaved.data(), frames), 0);
        Stereo out;
        for (int i = 0; i < frames; ++i) {
            out.left.push_back(interleaved[2 * static_cast<size_t>(i)]);
            out.right.push_back(interleaved[2 * static_cast<size_t>(i) + 1]);
        }
        return out;
    }
    double PeakOf(int frames) {
        Stereo out = Render(frames);
        return std::max(Peak(out.left), Peak(out.right));
    }
    std::string Tone(const std::string& name, double seconds = 0.5, double amplitude = 0.02) {
        WriteTone(name, seconds, amplitude);
        return name;
    }
};

}  // namespace audiotest
