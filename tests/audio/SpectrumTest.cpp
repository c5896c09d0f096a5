// The spectrum's bar heights, the band a tone lights, and the shared FFT unit.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioSource.h"
#include "audio/MusicTestWorld.h"
#include "audio/Spectrum.h"
#include "mixer/Mixer.h"

namespace {

using musictest::MusicTest;

TEST(SpectrumHeight, FollowsTheLogOfTheMagnitudeClampedAndQuantised) {
    const struct {
        float magnitude;
        int segments;
        float expected;
    } rows[] = {
        {0.1f, 0, 500.0f},      // -300 + 2000 / 2.303 = 568, clamped to the maximum
        {0.01f, 0, 134.3f},
        {0.0001f, 0, 0.0f},     // -83, clamped to 0
        {0.01f, 10, 100.0f},    // steps of 500 / 10
        {0.1f, 10, 500.0f},
        {1.0f, 0, 0.0f},        // ln 1 = 0: no bar rather than a division by zero
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.magnitude);
        // The height is -300 + 2000 / -ln(magnitude), limited to 0..500. For 0.01 that is -300 +
        // 2000 / 4.605 = 134.3; with 10 segments it drops to the step below, 100, not to the
        // nearest, 150.
        EXPECT_NEAR(Spectrum::BarHeight(row.magnitude, -300.0f, 2000.0f, 500.0f, row.segments, 500.0f), row.expected, 0.1f);
    }
}

TEST_F(MusicTest, AOneKilohertzToneLightsTheBandThatHoldsIt) {
    audiotest::WriteTone("Assets/khz.wav", 1.0, 0.05, 1000.0);
    GameObject* object = Object("Radio");
    auto* source = Add(object, new AudioSource());
    JsonDocument keys = ParseJson(R"({"Volume": 1, "Sounds": ["Assets/khz.wav"]})");
    source->ReadKeys(keys);
    auto* spectrum = Add(object, new Spectrum());
    source->Init();
    spectrum->Init();
    EXPECT_TRUE(spectrum->ownsDsp);
    source->PlayVariedAt(0, 0.0f);
    Render(9600);
    ASSERT_TRUE(spectrum->ReadBands());
    const auto loudest = std::max_element(spectrum->bandValues.begin(), spectrum->bandValues.end());
    // 128 bands over the lowest 128 of 1024 bins, 23.4 Hz each: 1 kHz is bin 42.7.
    const int band = static_cast<int>(loudest - spectrum->bandValues.begin());
    // 42.7 lies between two bins, so either neighbour may come out loudest.
    EXPECT_TRUE(band == 42 || band == 43) << band;
    // Band 10 is near 234 Hz, far from the tone. The comparison is strict, so bands that are all
    // zero fail as well.
    EXPECT_GT(*loudest, 10.0f * spectrum->bandValues[10]);
}

// Each pass deletes one of the two spectra, first the owner and then the sharer, and checks that
// the other can still read the shared unit.
TEST_F(MusicTest, TwoSpectraShareOneFftWhicheverGoesFirst) {
    audiotest::WriteTone("Assets/khz.wav", 1.0, 0.05, 1000.0);
    for (bool ownerFirst : {true, false}) {
        SCOPED_TRACE(ownerFirst);
        GameObject* object = Object("Radio");
        auto* source = Add(object, new AudioSource());
        JsonDocument keys = ParseJson(R"({"Volume": 1, "Sounds": ["Assets/khz.wav"]})");
        source->ReadKeys(keys);
        auto* owner = new Spectrum();
        owner->owner = object;
        object->components.push_back(owner);
        source->Init();
        owner->Init();
        auto* sharer = new Spectrum();
        sharer->owner = object;
        sharer->Init();
        // The owner was initialised first, so the second spectrum must take over its unit instead
        // of making another.
        EXPECT_FALSE(sharer->ownsDsp);
        EXPECT_EQ(sharer->fft, owner->fft);
        source->PlayVariedAt(0, 0.0f);
        // The spectra are deleted by hand in this test, so the object's list must not keep a
        // pointer to the owner. The sharer was never added to it.
        object->components.erase(std::find(object->components.begin(), object->components.end(), owner));
        Spectrum* survivor = ownerFirst ? sharer : owner;
        delete (ownerFirst ? owner : sharer);
        Render(9600);
        ASSERT_NE(survivor->fft, nullptr);
        bool active = false;
        // A non-null pointer could still be stale, so a call on the unit itself has to succeed.
        EXPECT_EQ(survivor->fft->dsp->getActive(&active), 0);  // still a live unit
        EXPECT_TRUE(survivor->ReadBands());
        delete survivor;
    }
}

}  // namespace
