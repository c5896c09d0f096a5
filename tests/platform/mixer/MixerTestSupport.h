/*
 * Lets a test pull audio out of the mixer frame by frame and check it by number. A test writes a
 * WAV file into the fixture's folder, loads and plays it, then calls Render, whose left and right
 * vectors go to the measuring functions as frame ranges. Successive Render calls continue the same
 * playback, so the frame counts a test asks for decide when its changes take effect. The helpers
 * that return values report failures with EXPECT and carry on, since gtest's ASSERT needs a void
 * function, so a null pointer can come back from them.
 */
#pragma once
// Shared by the mixer tests: a system in manual output mode, tone files written with
// libsndfile into a temporary folder, and measurements of rendered audio.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mixer/Mixer.h"

namespace mixtest {

namespace mix = tarn::mix;
// Both the files' default rate and the rate assumed when measuring rendered audio. SetUp sets no
// rate on the system, so this has to agree with what the system renders at by default.
constexpr int kRate = 48000;

// Meant for designated initialisers such as {.amplitude = 0.25, .channels = 2}, which must name
// the fields in the order declared here. Float samples keep the amplitude free of integer
// rounding.
struct ToneSpec {
    double frequency = 1000.0;
    double seconds = 1.0;
    double amplitude = 0.5;
    int channels = 1;
    int rate = kRate;
    int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    double phase = 0.0;  // radians at the first frame
};

// A folder of fixture files that disappears with the test.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps test programs running side by side apart, and the counter separates
        // the folders made within one process.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("tarnwick_mixer_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    // Pass the folder by reference, as WriteCued takes it: a copy would share this path and delete
    // the files when it is destroyed.
    std::filesystem::path path_;
};

// Writes a sine tone; returns false when this build of libsndfile cannot write the format.
inline bool WriteTone(const std::string& path, const ToneSpec& limit) {
    SF_INFO info{};
    info.samplerate = limit.rate;
    info.channels = limit.channels;
    info.format = limit.format;
    if (!sf_format_check(&info)) {
        return false;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    // A fraction of a frame is cut off. Every channel gets the same sine, interleaved, and the
    // write below counts frames, not single samples.
    const int frames = static_cast<int>(limit.seconds * limit.rate);
    std::vector<float> data(static_cast<size_t>(frames) * limit.channels);
    for (int i = 0; i < frames; ++i) {
        const double v = limit.amplitude * std::sin(2.0 * std::numbers::pi * limit.frequency * i / limit.rate + limit.phase);
        for (int c = 0; c < limit.channels; ++c) {
            data[static_cast<size_t>(i) * limit.channels + c] = static_cast<float>(v);
        }
    }
    sf_writef_float(file, data.data(), frames);
    sf_close(file);
    return true;
}

// Writes constant-valued frames: handy for counting exactly where sound starts and stops.
inline void WriteConstant(const std::string& path, float value, int frames, int channels = 1) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<float> data(static_cast<size_t>(frames) * channels, value);
    sf_writef_float(file, data.data(), frames);
    sf_close(file);
}

// A mono file of stretches of constant value (0.1, 0.2, ...) with a cue at each given frame.
inline std::string WriteCued(const TempFolder& folder, const std::string& name, const std::vector<int>& lengths,
                      const std::vector<uint32_t>& cues) {
    const std::string path = folder.File(name);
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr);
    // The cues have to be set before any audio is written, because libsndfile refuses them
    // afterwards. SF_CUES has room for 100 points, so a longer list must not be passed.
    if (!cues.empty()) {
        SF_CUES list{};
        list.cue_count = static_cast<uint32_t>(cues.size());
        for (size_t i = 0; i < cues.size(); ++i) {
            list.cue_points[i].indx = static_cast<int32_t>(i + 1);
            list.cue_points[i].position = cues[i];
            list.cue_points[i].fcc_chunk = 0x61746164;  // "data"
            list.cue_points[i].sample_offset = cues[i];
        }
        EXPECT_EQ(sf_command(file, SFC_SET_CUE, &list, sizeof(list)), SF_TRUE);
    }
    std::vector<float> data;
    for (size_t i = 0; i < lengths.size(); ++i) {
        // The level tells which stretch is heard: lengths {4000, 4000} give 0.1 in frames 0 to
        // 3999 and 0.2 from frame 4000 on.
        data.insert(data.end(), static_cast<size_t>(lengths[i]), 0.1f * static_cast<float>(i + 1));
    }
    sf_writef_float(file, data.data(), static_cast<sf_count_t>(data.size()));
    sf_close(file);
    return path;
}

// Rendered stereo audio.
struct Audio {
    std::vector<float> left;
    std::vector<float> right;
    // Counts the left side only, so both vectors must be kept at the same length, as Render and
    // Append do.
    int Frames() const { return static_cast<int>(left.size()); }
    void Append(const Audio& more) {
        left.insert(left.end(), more.left.begin(), more.left.end());
        right.insert(right.end(), more.right.begin(), more.right.end());
    }
};

// Root mean square over [from, to), or 0 for an empty range. Indexes are not checked, so the range
// must lie inside the vector.
inline double Rms(const std::vector<float>& x, int from, int to) {
    double sum = 0.0;
    for (int i = from; i < to; ++i) {
        sum += static_cast<double>(x[static_cast<size_t>(i)]) * x[static_cast<size_t>(i)];
    }
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

inline double Peak(const std::vector<float>& x, int from, int to) {
    double peak = 0.0;
    for (int i = from; i < to; ++i) {
        peak = std::max(peak, std::fabs(static_cast<double>(x[static_cast<size_t>(i)])));
    }
    return peak;
}

// The floor of 1e-12 keeps the logarithm finite: silence reads as -240 dB, and a ratio of 0.5 as
// about -6.
inline double Db(double ratio) { return 20.0 * std::log10(std::max(ratio, 1e-12)); }

// Amplitude of one frequency over [from, to), with a Hann window.
inline double ToneAmplitude(const std::vector<float>& x, int from, int to, double frequency) {
    // Correlates the signal with a cosine and a sine; combining both makes the result independent
    // of phase. A sine of amplitude A yields A/2 times the window's sum, hence the factor 2 and
    // the division. The range needs at least two frames, as the window sums to zero over fewer.
    const int n = to - from;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n);
        const double a = 2.0 * std::numbers::pi * frequency * i / kRate;
        re += w * x[static_cast<size_t>(from + i)] * std::cos(a);
        im -= w * x[static_cast<size_t>(from + i)] * std::sin(a);
        windowSum += w;
    }
    return 2.0 * std::sqrt(re * re + im * im) / windowSum;
}

// Frequency from rising zero crossings (interpolated) over [from, to).
inline double ZeroCrossingFrequency(const std::vector<float>& x, int from, int to) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (int i = from + 1; i < to; ++i) {
        const float a = x[static_cast<size_t>(i - 1)];
        const float b = x[static_cast<size_t>(i)];
        if (a < 0.0f && b >= 0.0f) {
            // Places the crossing between the two samples on a straight line: -0.1 at frame 9 and
            // 0.3 at frame 10 cross at 9.25.
            const double t = (i - 1) + a / (a - b);
            if (first < 0.0) {
                first = t;
            } else {
                ++crossings;
            }
            last = t;
        }
    }
    // The first crossing only marks the start, so the count is of whole periods: 10 of them in 480
    // frames give 1000 Hz. With fewer than two crossings the result is 0.
    return crossings > 0 ? crossings * kRate / (last - first) : 0.0;
}

// Index of the first sample at or after from whose magnitude exceeds the threshold, or -1 when
// none does.
inline int FirstAbove(const std::vector<float>& x, double threshold, int from = 0) {
    for (int i = from; i < static_cast<int>(x.size()); ++i) {
        if (std::fabs(x[static_cast<size_t>(i)]) > threshold) return i;
    }
    return -1;
}

inline int LastAbove(const std::vector<float>& x, double threshold) {
    for (int i = static_cast<int>(x.size()) - 1; i >= 0; --i) {
        if (std::fabs(x[static_cast<size_t>(i)]) > threshold) return i;
    }
    return -1;
}

// A system in manual output mode with its master group.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still run TearDown, which is why
        // TearDown checks for null.
        ASSERT_EQ(mix::System::create(&system), mix::OK);
        ASSERT_EQ(system->setOutput(mix::OutputMode::Manual), mix::OK);
        ASSERT_EQ(system->init(128, mix::INIT_NORMAL, nullptr), mix::OK);
        ASSERT_EQ(system->getMasterChannelGroup(&master), mix::OK);
    }
    void TearDown() override {
        if (system != nullptr) {
            EXPECT_EQ(system->release(), mix::OK);
        }
    }

    Audio Render(int frames) {
        std::vector<float> interleaved(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(system->render(interleaved.data(), frames), mix::OK);
        Audio audio;
        audio.left.resize(static_cast<size_t>(frames));
        audio.right.resize(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            // The system delivers stereo as left, right, left, right, so frame i sits at 2i and 2i
            // + 1.
            audio.left[static_cast<size_t>(i)] = interleaved[2 * static_cast<size_t>(i)];
            audio.right[static_cast<size_t>(i)] = interleaved[2 * static_cast<size_t>(i) + 1];
        }
        return audio;
    }

    std::string Tone(const std::string& name, const ToneSpec& limit = {}) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(WriteTone(path, limit)) << path;
        return path;
    }

    mix::Sound* Load(const std::string& path, bool stream = false) {
        mix::Sound* sound = nullptr;
        const mix::Result result = stream ? system->createStream(path.c_str(), mix::MODE_DEFAULT, &sound)
                                          : system->createSound(path.c_str(), mix::MODE_CREATECOMPRESSEDSAMPLE, &sound);
        EXPECT_EQ(result, mix::OK) << path << ": " << mix::ResultText(result);
        return sound;
    }

    // With paused set, a test can adjust volume, pan or pitch before the first frame is heard.
    mix::Channel* Play(mix::Sound* sound, mix::ChannelGroup* group = nullptr, bool paused = false) {
        mix::Channel* channel = nullptr;
        EXPECT_EQ(system->playSound(sound, group, paused, &channel), mix::OK);
        return channel;
    }

    mix::ChannelGroup* Group(mix::ChannelGroup* parent = nullptr) {
        mix::ChannelGroup* group = nullptr;
        EXPECT_EQ(system->createChannelGroup("", &group), mix::OK);
        if (parent != nullptr) {
            EXPECT_EQ(parent->addGroup(group, true), mix::OK);
        }
        return group;
    }

    // A null target leaves the effect unattached. The caller releases it, as with groups from
    // Group.
    mix::Dsp* Effect(mix::DspType type, mix::ChannelControl* on) {
        mix::Dsp* dsp = nullptr;
        EXPECT_EQ(system->createDSPByType(type, &dsp), mix::OK);
        if (on != nullptr) {
            EXPECT_EQ(on->addDSP(mix::DSP_HEAD, dsp), mix::OK);
        }
        return dsp;
    }

    // Members are destroyed after TearDown, so the system is released before the files it may be
    // streaming from are removed.
    TempFolder folder;
    mix::System* system = nullptr;
    mix::ChannelGroup* master = nullptr;
};

}  // namespace mixtest
