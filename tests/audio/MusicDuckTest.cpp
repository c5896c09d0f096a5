// The music gives way under the skater's own sounds: sources with "Ducks Music" key the
// compressor on the music group; others, and effects the player turned off, leave it alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "objects/GameObject.h"
#include "support/TestSupport.h"

namespace {

// Amplitude of one frequency over [from, to), Hann-windowed.
double DuckToneAmplitude(const std::vector<float>& x, int from, int to, double frequency) {
    // Correlates the range with a cosine and a sine of the wanted frequency, so the phase of the
    // tone doesn't matter. The Hann window keeps a loud 300 Hz tone from leaking into the 1000 Hz
    // reading. The range must lie inside x and hold at least two samples, or windowSum is zero.
    double re = 0.0, im = 0.0, windowSum = 0.0;
    const int n = to - from;
    for (int i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n);
        const double a = 2.0 * std::numbers::pi * frequency * i / 48000.0;
        re += w * x[static_cast<size_t>(from + i)] * std::cos(a);
        im -= w * x[static_cast<size_t>(from + i)] * std::sin(a);
        windowSum += w;
    }
    // A real tone splits evenly between positive and negative frequency, hence the factor 2;
    // dividing by the window's sum makes a sine of amplitude 0.02 read as about 0.02 whatever the
    // range's length.
    return 2.0 * std::sqrt(re * re + im * im) / windowSum;
}

struct MusicDuckTest : audiotest::AudioTest {
    std::vector<std::unique_ptr<GameObject>> owners;
    std::vector<std::unique_ptr<AudioSource>> sources;

    void TearDown() override {
        // The sources go while the base fixture's audio system is still up.
        sources.clear();
        AudioTest::TearDown();
    }

    // The returned pointer is borrowed: it stays good while the vector grows, but ends with
    // sources.clear(). The owner is set before Read and Init run.
    AudioSource* Source(const std::string& json) {
        owners.push_back(std::make_unique<GameObject>());
        sources.push_back(std::make_unique<AudioSource>());
        AudioSource* source = sources.back().get();
        source->owner = owners.back().get();
        source->Read(ParseJson(json.c_str()));
        source->Init();
        return source;
    }
    // A failed ASSERT leaves only this function, so the calling test carries on after it.
    static void Start(AudioSource& source) {
        ASSERT_NE(source.SoundAt(0), nullptr);
        source.SoundAt(0)->SoundPlayFromSettings(&source.settings);
    }
    std::vector<float> Left(int frames) { return Render(frames).left; }
};

struct DuckRun {
    double during = 0.0;     // music level against its own before the key, dB
    double justAfter = 0.0;  // the first 50 ms after the key ends
    double longAfter = 0.0;  // 1.5 s after
};

TEST_F(MusicDuckTest, TheMusicDucksAFewDbUnderTheSourcesThatAskAndComesBack) {
    audiotest::WriteTone("Assets/music.wav", 4.0, 0.02, 1000.0);
    audiotest::WriteTone("Assets/skater.wav", 0.5, 0.15, 300.0);  // under the master compressor
    const struct {
        const char* name;
        bool ducks;
        float effectsVolume;
    } rows[] = {
        {"the skater's sound", true, 1.0f},
        {"another effect", false, 1.0f},
        {"the skater's sound, effects turned off", true, 0.0f},
        {"the skater's sound, effects at half", true, 0.5f},
    };
    DuckRun runs[std::size(rows)];
    for (size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(rows[r].name);
        // The group volume outlives a row, so each row sets its own; otherwise the 0.0 of the
        // third would carry into the fourth.
        audio->SetGroupVolume(SOUND_GROUP_SFX, rows[r].effectsVolume);
        audio->Update(0.0f);
        AudioSource* music = Source(R"({"Group": "music", "Volume": 1, "Sound": "Assets/music.wav"})");
        AudioSource* skater = Source(std::string(R"({"Group": "fx", "Volume": 1, "Sound": "Assets/skater.wav", "Ducks Music": )") +
                                     (rows[r].ducks ? "true" : "false") + "}");
        EXPECT_EQ(skater->ducksMusic, rows[r].ducks);
        Start(*music);
        const std::vector<float> before = Left(24000);
        Start(*skater);
        // The skater's tone lasts 0.5 s, which is these 24000 frames at 48 kHz, so the next block
        // begins just as the key ends.
        const std::vector<float> keyed = Left(24000);
        const std::vector<float> after = Left(96000);
        const double reference = DuckToneAmplitude(before, 4800, 24000, 1000.0);
        // The reference is the divisor of the three ratios below; a silent one would make them
        // meaningless.
        ASSERT_GT(reference, 1e-3);
        // Only the second half of the keyed block is measured, once the compressor has had a
        // quarter second to settle. A ratio of 0.5 reads as -6.02 dB.
        runs[r].during = 20.0 * std::log10(DuckToneAmplitude(keyed, 12000, 24000, 1000.0) / reference);
        runs[r].justAfter = 20.0 * std::log10(DuckToneAmplitude(after, 0, 2400, 1000.0) / reference);
        runs[r].longAfter = 20.0 * std::log10(DuckToneAmplitude(after, 72000, 84000, 1000.0) / reference);
        music->ownGroup.Stop();
        skater->ownGroup.Stop();
        // Rendering on lets the mixer carry out the stops before the sources are destroyed. They
        // go before their owners, to which they hold plain pointers.
        Render(2048);
        sources.clear();
        owners.clear();
        audio->Update(0.0f);
    }
    const DuckRun& ducked = runs[0];
    EXPECT_LT(ducked.during, -3.0) << "heard under the skater";
    EXPECT_GT(ducked.during, -6.0) << "a few dB, not a hole in the music";
    EXPECT_LT(ducked.justAfter, -1.0) << "it comes back over a while, not at once";
    for (size_t r = 0; r < std::size(rows); ++r) EXPECT_NEAR(runs[r].longAfter, 0.0, 0.5) << rows[r].name;
    EXPECT_NEAR(runs[1].during, 0.0, 0.3) << "only the sources that ask duck the music";
    EXPECT_NEAR(runs[2].during, 0.0, 0.3) << "effects the player turned off duck nothing";
    // Half the volume is 6 dB less to hear: the duck is shallower by up to that times the slope.
    EXPECT_GT(runs[3].during - ducked.during, 1.0);
    // Above its threshold a compressor of ratio R takes off 1 - 1/R dB for each dB of key. With a
    // ratio of 2, the 6.03 dB would allow 3.0 dB of difference, plus 0.3 for measuring.
    EXPECT_LE(runs[3].during - ducked.during, 6.03 * (1.0 - 1.0 / AudioSystem::MusicDuckRatio) + 0.3);
    // Half volume must still duck a little, which tells it apart from the effects-off row.
    EXPECT_LT(runs[3].during, -0.2);
}

}  // namespace
