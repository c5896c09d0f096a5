// The skater's own sounds in the driver's rendered mix, with the real player archetype and its
// sound file: silence while standing, a skate sound about every run trigger time at a steady
// speed, and a landing.
#include <sndfile.h>

#include <cmath>
#include <rapidjson/document.h>

#include "PlayerTestRig.h"
#include "support/TestPlatform.h"

namespace {

using namespace player_rig;

constexpr long kFrameSamples = 800;  // 48000 / 60
constexpr long kBlock = 240;         // 5 ms

// Mono energy of each 5 ms block of a stereo WAV.
std::vector<double> BlockEnergy(const fs::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file || info.channels != 2) return {};
    std::vector<float> mix(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, mix.data(), info.frames);
    sf_close(file);
    std::vector<double> energy(static_cast<size_t>(info.frames / kBlock), 0.0);
    for (size_t b = 0; b < energy.size(); ++b) {
        for (size_t i = b * kBlock; i < (b + 1) * kBlock; ++i) {
            const double m = 0.5 * (static_cast<double>(mix[2 * i]) + mix[2 * i + 1]);
            energy[b] += m * m;
        }
        energy[b] /= kBlock;
    }
    return energy;
}

// Blocks where the level jumps by 6 dB over the 20 ms before and is clearly audible; one per
// 100 ms at most.
std::vector<long> Onsets(const std::vector<double>& energy, long fromBlock, long toBlock) {
    std::vector<long> onsets;
    for (long b = std::max(fromBlock, 4L); b < toBlock && b < static_cast<long>(energy.size()); ++b) {
        double before = 0.0;
        for (long k = b - 4; k < b; ++k) before += energy[static_cast<size_t>(k)];
        before /= 4.0;
        if (energy[static_cast<size_t>(b)] > 4.0 * before && energy[static_cast<size_t>(b)] > 1e-6 &&
            (onsets.empty() || b - onsets.back() >= 20)) {
            onsets.push_back(b);
        }
    }
    return onsets;
}

class PlayerSoundMix : public PlayerSim {
protected:
    void SetUp() override {
        PlayerSim::SetUp();
        const fs::path source = TARNWICK_SOURCE_DIR;
        testplatform::LinkFolder(source / "Assets" / "JSONs" / "Audio", "Assets/JSONs/Audio");
        testplatform::LinkFolder(source / "Assets" / "Audio", "Assets/Audio");
    }
};

TEST_F(PlayerSoundMix, SilentStandingSkateSoundsAtTheTriggerTimeAndALanding) {
    const std::vector<std::string> map = {
        "............................................................",
        "............................................................",
        "............................................................",
        "..P.........................................................",
        "############################################################",
    };
    // Stand, run right, roll to a stop, then hop straight up and land.
    Run(map, "60\n140 D\n100\n1 W\n99\n", 400, "player.wav");
    const std::vector<double> energy = BlockEnergy("player.wav");
    ASSERT_FALSE(energy.empty());
    const long late = 400 - static_cast<long>(frames.size());  // frames before the level started
    const auto block = [&](size_t record) { return (static_cast<long>(record) + late) * kFrameSamples / kBlock; };

    // Standing at the start: nothing at all.
    double standing = 0.0;
    for (long b = block(30); b < block(58); ++b) standing = std::max(standing, energy[static_cast<size_t>(b)]);
    EXPECT_LT(standing, 1e-10) << "silent while standing still";

    // A steady run: one skate sound about every run trigger time.
    rapidjson::Document sounds;
    sounds.Parse(ReadWholeFile(fs::path(TARNWICK_SOURCE_DIR) / "Assets/JSONs/Audio/Sources/Player.json").c_str());
    ASSERT_TRUE(sounds.IsObject());
    const double trigger = sounds["PlayerSound"]["Run Trigger Time"].GetDouble();
    float top = 0.0f;
    for (const Frame& f : frames) top = std::max(top, f.vx);
    ASSERT_GT(top, 500.0f);
    const int steady = First(60, [top](const Frame& f) { return f.vx >= 0.99f * top; });
    ASSERT_GT(steady, 0) << "reached full speed";
    const int stopping = First(steady, [top](const Frame& f) { return f.vx < 0.99f * top; });
    ASSERT_GT(stopping - steady, 60) << "a second or more at full speed";
    const std::vector<long> skates = Onsets(energy, block(static_cast<size_t>(steady)), block(static_cast<size_t>(stopping)));
    const double seconds = (stopping - steady) / 60.0;
    ASSERT_GE(skates.size(), 3u);
    const double spacing = static_cast<double>(skates.back() - skates.front()) * kBlock / 48000.0 /
                           static_cast<double>(skates.size() - 1);
    std::printf("%zu skate sounds in %.2f s at full speed, %.3f s apart (trigger %.2f s)\n", skates.size(), seconds,
                spacing, trigger);
    // The timer counts whole frames up to the trigger time and the frame that plays the sound
    // adds one more, so the spacing is the trigger time plus at most two frames.
    EXPECT_GE(spacing, trigger - 0.005);
    EXPECT_LE(spacing, trigger + 2.0 / 60.0 + 0.005);
    EXPECT_NEAR(static_cast<double>(skates.size()), seconds / spacing, 1.5);

    // The hop: the landing sounds within a frame or two of touching down.
    const int airborne = First(200, [](const Frame& f) { return f.moveMode == BehaviorPlayerController::Airborne; });
    ASSERT_GT(airborne, 0);
    const int landed = First(airborne, [](const Frame& f) { return f.moveMode == BehaviorPlayerController::Grounded; });
    ASSERT_GT(landed, airborne);
    const std::vector<long> landing = Onsets(energy, block(static_cast<size_t>(landed)) - 8, block(static_cast<size_t>(landed + 3)));
    EXPECT_EQ(landing.size(), 1u) << "a landing sound";
    // Standing again afterwards, it falls silent.
    double after = 0.0;
    for (long b = block(static_cast<size_t>(landed + 40)); b < block(frames.size() - 1); ++b) {
        after = std::max(after, energy[static_cast<size_t>(b)]);
    }
    EXPECT_LT(after, 1e-4) << "quiet once standing after the landing";
}

}  // namespace
