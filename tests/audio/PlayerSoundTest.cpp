// The skater's sounds measured in the mix, frame by frame, against a stand-in controller.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioSource.h"
#include "audio/MusicTestWorld.h"
#include "audio/PlayerSound.h"
#include "objects/Transform.h"
#include "physics/Physics.h"

namespace {

// A single player object carries the transform, the physics, the fake controller and the sound
// under test. Tests steer it through velocity and the controller's flags, then judge the rendered
// samples rather than calls made. The pointers are borrowed; the base fixture owns the components
// and frees them in its TearDown.
struct PlayerSoundTest : musictest::MusicTest {
    musictest::FakePlayer* controller = nullptr;
    Physics* physics = nullptr;
    PlayerSound* sound = nullptr;
    std::vector<float> mix;  // the left side of every frame so far

    void SetUp() override {
        MusicTest::SetUp();
        // The skate tone lasts 0.03 s against a trigger time of 0.2 s, so about 0.17 s of silence
        // parts two of them and Onsets can count each one.
        audiotest::WriteTone("Assets/skate.wav", 0.03, 0.05, 300.0);
        audiotest::WriteTone("Assets/rail.wav", 0.03, 0.05, 300.0);
        audiotest::WriteTone("Assets/jump.wav", 0.03, 0.05, 300.0);
        audiotest::WriteTone("Assets/fall.wav", 0.5, 0.05, 300.0);
        audiotest::WriteTone("Assets/land.wav", 0.2, 0.05, 300.0);
        audiotest::WriteTone("Assets/stop.wav", 0.1, 0.05, 300.0);
        audiotest::WriteTone("Assets/wallSlide.wav", 0.25, 0.05, 300.0);  // whole cycles: loops cleanly
        audiotest::WriteTone("Assets/wallBoost.wav", 0.1, 0.05, 300.0);
        GameObject* player = Object("Object_Player");
        Add(player, new Transform());
        physics = Add(player, new Physics());
        controller = Add(player, new musictest::FakePlayer());
        sound = Add(player, new PlayerSound());
        // The sounds are listed in the reverse of the order of soundIndices, so a lookup by
        // position would fail. Zero randomness keeps pitch and timing repeatable.
        JsonDocument document = ParseJson(R"({
            "PlayerSound": {"Run Trigger Time": 0.2, "Run Velocity Threshold": 100, "Run Randomness": 0,
                            "Jump Randomness": 0, "Run Volume": 1, "Fall Volume": 0.8, "Land Volume": 1,
                            "Stop Volume": 1},
            "AudioSource": {"Volume": 1, "Sounds": ["Assets/stop.wav", "Assets/land.wav", "Assets/fall.wav", "Assets/jump.wav", "Assets/rail.wav", "Assets/skate.wav",
                                                "Assets/wallSlide.wav", "Assets/wallBoost.wav"]}})");
        sound->ReadDocument(document);
        sound->Init();
    }
    // Each step sets the inputs, updates the sound and then renders 800 samples, a sixtieth of a
    // second at 48 kHz. A sound started by an update is therefore heard within that same frame's
    // samples. The grinding flag is left alone, so a test that sets it keeps it.
    void Frames(int count, float vx, float vy, bool grounded, bool onWall = false) {
        for (int i = 0; i < count; ++i) {
            physics->velocity = {vx, vy};
            controller->grounded = grounded;
            controller->wallSliding = onWall;
            sound->Update(1.0f / 60.0f);
            audiotest::Stereo out = Render(800);
            mix.insert(mix.end(), out.left.begin(), out.left.end());
        }
    }
    // Sample positions where sound starts after at least 200 silent samples.
    std::vector<int> Onsets(int from = 0) const {
        std::vector<int> onsets;
        // Starting at the limit makes a sound already playing at the first sample count as an
        // onset.
        int quiet = 200;
        for (int i = from; i < static_cast<int>(mix.size()); ++i) {
            if (std::fabs(mix[static_cast<size_t>(i)]) > 1e-4) {
                // A 300 Hz cycle is 160 samples, so the tone's own zero crossings never add up to
                // 200 quiet samples. Sounds that overlap or follow closely merge into one onset.
                if (quiet >= 200) onsets.push_back(i);
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        return onsets;
    }
    int Now() const { return static_cast<int>(mix.size()); }
    // The range is cut at the end of the mix, and one wholly past it gives 0. A check for quiet
    // would then pass on nothing, so the frames must be rendered first.
    double PeakFrom(int from, int length) const {
        double peak = 0.0;
        for (int i = from; i < from + length && i < static_cast<int>(mix.size()); ++i)
            peak = std::max(peak, std::fabs(static_cast<double>(mix[static_cast<size_t>(i)])));
        return peak;
    }
};

TEST_F(PlayerSoundTest, TheControllerGetsItsJumpSoundAndTheFragmentsResolve) {
    EXPECT_EQ(controller->playerSound, sound);
    // The values are positions in the source's sound list: skate.wav is last, at 5, and stop.wav
    // first, at 0.
    const int expected[] = {5, 4, 3, 2, 1, 0};  // skate, rail, jump, fall, land, stop
    for (int i = 0; i < PlayerSound::SoundCount; ++i) EXPECT_EQ(sound->soundIndices[i], expected[i]) << i;
    EXPECT_EQ(sound->PlayJump(), 0);
}

TEST_F(PlayerSoundTest, StandingStillIsSilent) {
    Frames(60, 0.0f, 0.0f, true);
    EXPECT_TRUE(Onsets().empty());
}

TEST_F(PlayerSoundTest, SteadyRollingPlaysOneSkateSoundAboutEveryTriggerTime) {
    Frames(120, 1000.0f, 0.0f, true);
    const std::vector<int> onsets = Onsets();
    // Two seconds with at most 0.233 s between onsets leaves room for at least eight.
    ASSERT_GE(onsets.size(), 8u);
    for (size_t i = 1; i < onsets.size(); ++i) {
        const double gap = (onsets[i] - onsets[i - 1]) / 48000.0;
        EXPECT_GE(gap, 0.2 - 1e-3) << i;
        // The trigger is only checked once a frame, so a gap may run over by up to two frames,
        // 0.033 s.
        EXPECT_LE(gap, 0.2 + 2.0 / 60.0) << i;
    }
    EXPECT_NEAR(sound->audioSource->settings.frequency, 1.3f, 1e-5f);  // |vx| / 1000 + 0.3
}

TEST_F(PlayerSoundTest, TheFallLoopStartsOnceAndTheLandingFollowsTheImpactSpeed) {
    Frames(5, 0.0f, 0.0f, true);
    // The expected levels fit |vy| / 1000 held at 1: 600 gives 0.6, while 3000 gives 1.0 and not
    // 3.
    const struct {
        float vy;
        double level;  // of the full land volume
    } rows[] = {{-600.0f, 0.6}, {-3000.0f, 1.0}};
    double peaks[2] = {};
    for (size_t r = 0; r < 2; ++r) {
        const int fallStart = static_cast<int>(mix.size());
        Frames(1, 0.0f, 0.0f, false);
        // The fall sound is 0.5 s long, so it has to wrap round within these frames; a gap at the
        // seam would show as a second onset.
        Frames(40, 0.0f, rows[r].vy, false);  // falling for 2/3 s: the loop never stops
        EXPECT_EQ(Onsets(fallStart).size(), 1u) << rows[r].vy;
        Frames(1, 0.0f, 0.0f, true);
        const int landed = static_cast<int>(mix.size()) - 800;
        Frames(30, 0.0f, 0.0f, true);
        // Skipping the landing's own frame keeps the end of the fall loop out of the peak. The
        // window closes 4800 samples after the landing began, inside the 9600 of land.wav.
        peaks[r] = PeakFrom(landed + 800, 4000);
        Frames(30, 0.0f, 0.0f, true);  // the landing ends
    }
    // Comparing the two peaks cancels the tone's amplitude and the mixer's gain, leaving only the
    // effect of the impact speed.
    EXPECT_NEAR(peaks[0] / peaks[1], rows[0].level / rows[1].level, 0.03);
}

TEST_F(PlayerSoundTest, OnlyAFallLandsWithASound) {
    // The middle rows bracket the limit: coming down at 40 is silent, at 60 it sounds. Being
    // airborne is not enough by itself.
    const struct {
        float vy;  // in the last airborne frame
        size_t sounds;
    } rows[] = {{0.0f, 0u}, {-40.0f, 0u}, {-60.0f, 1u}, {-900.0f, 1u}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.vy);
        Frames(30, 0.0f, 0.0f, true);
        const int from = static_cast<int>(mix.size());
        // Set down from the air, as at a level's start, or landing after a fall.
        Frames(1, 0.0f, row.vy, false);
        Frames(20, 0.0f, 0.0f, true);
        // A fall loop running straight into the landing would count as one onset, so this tells
        // sound from silence rather than the two sounds apart.
        EXPECT_EQ(Onsets(from).size(), row.sounds);
    }
}

TEST_F(PlayerSoundTest, TheFirstGrindSoundPlaysInTheFrameOfTheLatch) {
    sound->runTriggerTime = 0.22f;
    Frames(60, 1000.0f, 0.0f, true);
    const int latch = static_cast<int>(mix.size());
    // Frames doesn't touch this flag, so the grind lasts for all eleven frames below.
    controller->grinding = true;
    // Silence the skate sound's tail, so the rail's onset stands out.
    sound->audioSource->ownGroup.Stop();
    Frames(1, 1000.0f, 0.0f, true);
    Frames(10, 1000.0f, 0.0f, true);
    const std::vector<int> onsets = Onsets(latch);
    ASSERT_FALSE(onsets.empty());
    EXPECT_LT(onsets.front() - latch, 800) << "in the latch's own frame";
    EXPECT_GT(sound->grindTime, 0.0f);
}

TEST_F(PlayerSoundTest, ComingToRestPlaysTheStopSoundOnce) {
    sound->runVelocityThreshold = 5000.0f;  // no skate sounds
    Frames(10, 500.0f, 0.0f, true);
    EXPECT_TRUE(Onsets().empty());
    Frames(60, 0.0f, 0.0f, true);
    // This counts from the start of the test. The stop sound lasts only 0.1 s, so a repeat during
    // the second at rest would show up as another onset.
    EXPECT_EQ(Onsets().size(), 1u);
}

// A slide is one airborne stretch against a wall; how it ends varies.
TEST_F(PlayerSoundTest, TheWallScrapeSoundsForTheWholeSlideAndStopsWhenItEnds) {
    // The slide itself runs at -400, airborne and on the wall; each row gives the state that
    // follows it, and every one must end the scrape.
    const struct {
        const char* end;
        float vy;
        bool grounded, onWall;
    } rows[] = {
        {"leaves the wall", -400.0f, false, false},
        {"lands at the wall's foot", 0.0f, true, true},
        {"comes to a stop on the wall", -20.0f, false, true},
        {"wall-jumps away", 1000.0f, false, false},
    };
    sound->volumes[PlayerSound::FallVolume] = 0.0f;  // the fall loop's wind would hide the scrape
    for (const auto& row : rows) {
        SCOPED_TRACE(row.end);
        Frames(30, 0.0f, 0.0f, true);
        const int start = Now();
        // The 0.25 s scrape has to play three times over to fill these 45 frames.
        Frames(45, 0.0f, -400.0f, false, true);  // three quarters of a second: the loop goes round
        const int end = Now();
        const std::vector<int> onsets = Onsets(start);
        ASSERT_FALSE(onsets.empty());
        EXPECT_LT(onsets.front() - start, 800) << "in the slide's first frame";
        // Checks each frame after the first on its own, so a loop seam that fell silent for a
        // whole frame would be caught.
        for (int at = start + 800; at + 800 <= end; at += 800) {
            EXPECT_GT(PeakFrom(at, 800), 1e-3) << "no gap " << (at - start) / 800;
        }
        EXPECT_TRUE(sound->wallSliding);
        Frames(10, 0.0f, row.vy, row.grounded, row.onWall);
        // The flag and the group are checked separately: one is the component's own state, the
        // other whether the scrape is still playing.
        EXPECT_FALSE(sound->wallSliding);
        EXPECT_FALSE(sound->slideGroup.IsPlaying());
        // The mixer's stop ramp is a few hundred samples; from the frame after the end it is
        // quiet (but for a landing's thump).
        if (!row.grounded) {
            // The window ends exactly where the ten frames rendered above do, 8000 samples after
            // the slide.
            EXPECT_LT(PeakFrom(end + 1600, 8000 - 1600), 1e-4);
        }
        // Rows that ended in the air land here, and the 0.2 s landing sound dies away before the
        // next row's slide.
        Frames(20, 0.0f, 0.0f, true);
    }
}

TEST_F(PlayerSoundTest, NoScrapeWithoutASlide) {
    // Each row lacks something a slide needs: being off the ground, enough vertical speed, or the
    // wall. At 45 there is no scrape, while the next test hears one at 100.
    const struct {
        const char* what;
        float vy;
        bool grounded, onWall;
    } rows[] = {
        {"resting against the wall on the ground", -400.0f, true, true},
        {"still on the wall", 0.0f, false, true},
        {"barely moving along it", -45.0f, false, true},
        {"falling beside no wall", 0.0f, false, false},
    };
    sound->volumes[PlayerSound::FallVolume] = 0.0f;  // a fall loop starts even on the ground
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Half a second on the ground outlasts any landing sound from the row before, so the count
        // starts in silence.
        Frames(30, 0.0f, 0.0f, true);
        const int from = Now();
        Frames(30, 0.0f, row.vy, row.grounded, row.onWall);
        EXPECT_TRUE(Onsets(from).empty());
        EXPECT_FALSE(sound->wallSliding);
    }
}

TEST_F(PlayerSoundTest, TheScrapeFollowsTheSlideSpeed) {
    // The levels fit |vy| / 700 held between 0.3 and 1. So 350 gives 0.5, 1400 stays at 1, and 100
    // would be 0.14 but is raised to 0.3. Moving up at 300 counts like moving down, 0.43.
    const struct {
        float vy;
        double level;  // of the wall slide volume
    } rows[] = {{-700.0f, 1.0}, {-1400.0f, 1.0}, {-350.0f, 0.5}, {-100.0f, 0.3}, {300.0f, 300.0 / 700.0}};
    double levels[std::size(rows)] = {};
    sound->volumes[PlayerSound::FallVolume] = 0.0f;
    for (size_t r = 0; r < std::size(rows); ++r) {
        Frames(30, 0.0f, 0.0f, true);
        Frames(1, 0.0f, rows[r].vy, false, true);
        const int steady = Now();
        Frames(20, 0.0f, rows[r].vy, false, true);
        // The first 4000 samples, five frames, are passed over so that the level has settled; the
        // 8000 measured end well inside the twenty frames rendered.
        levels[r] = PeakFrom(steady + 4000, 8000);
    }
    // Levels are taken relative to the first row, which runs at full volume, so the tone's
    // amplitude and the mixer's gain drop out.
    for (size_t r = 0; r < std::size(rows); ++r) EXPECT_NEAR(levels[r] / levels[0], rows[r].level, 0.03) << rows[r].vy;
}

TEST_F(PlayerSoundTest, TheWallBoostKicksAtOnceAndOnlyWithASoundOfItsOwn) {
    Frames(30, 0.0f, 0.0f, true);
    const int from = Now();
    EXPECT_EQ(sound->PlayWallBoost(), 0);
    Frames(1, 0.0f, 900.0f, false);
    ASSERT_FALSE(Onsets(from).empty());
    EXPECT_LT(Onsets(from).front() - from, 800);
    // The fader holds a gain converted from the linear volume, so the expected value goes through
    // the same conversion.
    EXPECT_NEAR(sound->audioSource->FaderGain(), GainFromLinear(sound->wallBoostVolume), 1e-4f);

    // A skater whose sounds lack the wall ones stays silent on the wall rather than playing
    // the first sound of the list in their place.
    GameObject* other = Object("Object_Other");
    Add(other, new Transform());
    Physics* otherPhysics = Add(other, new Physics());
    auto* otherController = Add(other, new musictest::FakePlayer());
    auto* plain = Add(other, new PlayerSound());
    plain->ReadDocument(ParseJson(R"({"AudioSource": {"Volume": 1, "Sounds": ["Assets/stop.wav", "Assets/skate.wav"]}})"));
    plain->Init();
    // An index of -1 marks a sound that the list lacks; 0 would be stop.wav, a real entry.
    EXPECT_EQ(plain->wallSlideIndex, -1);
    EXPECT_EQ(plain->wallBoostIndex, -1);
    EXPECT_EQ(plain->PlayWallBoost(), SOUND_ERROR_NULL_SOUND);
    // The first skater shares the mix, so its boost and any scrape are stopped and given twenty
    // frames to fade before the quiet stretch is measured.
    sound->audioSource->ownGroup.Stop();
    sound->slideGroup.Stop();
    Frames(20, 0.0f, 0.0f, true);
    const int quiet = Now();
    for (int i = 0; i < 20; ++i) {
        otherPhysics->velocity = {0.0f, 400.0f};  // running up: no fall loop either
        otherController->grounded = false;
        otherController->wallSliding = true;
        // The second skater must be updated before Frames renders, so that a sound it started
        // would land in that frame. Twenty rounds of 800 samples make up the 16000 checked below.
        plain->Update(1.0f / 60.0f);
        Frames(1, 0.0f, 0.0f, true);
    }
    // Either condition may hold alone; what must not happen is a slide with its group playing.
    EXPECT_FALSE(plain->wallSliding && plain->slideGroup.IsPlaying());
    EXPECT_LT(PeakFrom(quiet, 16000), 2e-3) << "only the room's last echoes";
}

}  // namespace
