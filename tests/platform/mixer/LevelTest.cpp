// Levels after volume, group volume, fader gain and pan, measured on rendered tones.
#include <numbers>

#include "MixerTestSupport.h"

namespace mixtest {
namespace {

class LevelTest : public MixerTest {
protected:
    // Renders half a second and measures the 1 kHz tone's amplitude in each channel.
    void Measure(double* left, double* right) {
        // The first 4800 frames (0.1 s) are skipped so that a gain still ramping at the start does
        // not count. The remaining 19200 frames hold exactly 400 periods of 1 kHz, so no partial
        // period skews the result. The tone has to last at least 24000 frames; the default
        // one-second tone is twice that.
        Audio audio = Render(kRate / 2);
        *left = ToneAmplitude(audio.left, 4800, 24000, 1000.0);
        *right = ToneAmplitude(audio.right, 4800, 24000, 1000.0);
    }
};

TEST_F(LevelTest, ChannelVolumeScalesTheTone) {
    struct Case {
        float volume;
        double expected;
    };
    // The tone file peaks at 0.5, so each expectation is 0.5 times the volume: 0.1 gives 0.05, and
    // 2.0 gives 1.0, which shows that a volume above one amplifies instead of being held at one.
    const Case cases[] = {{1.0f, 0.5}, {0.5f, 0.25}, {0.1f, 0.05}, {0.0f, 0.0}, {2.0f, 1.0}};
    mix::Sound* tone = Load(Tone("tone.wav", {.channels = 2}));
    for (const Case& c : cases) {
        // Starting paused puts the volume in place before the first frame is heard.
        mix::Channel* channel = Play(tone, nullptr, true);
        ASSERT_EQ(channel->setVolume(c.volume), mix::OK);
        ASSERT_EQ(channel->setPaused(false), mix::OK);
        double left = 0, right = 0;
        Measure(&left, &right);
        EXPECT_NEAR(left, c.expected, 1e-3) << "volume " << c.volume;
        EXPECT_NEAR(right, c.expected, 1e-3) << "volume " << c.volume;
        channel->stop();
        // A stopped channel still fades out for a while; rendering past the fade keeps it out of
        // the next case's measurement.
        Render(1024);
    }
}

TEST_F(LevelTest, GroupVolumesMultiplyDownTheTree) {
    struct Case {
        float parent;
        float child;
        float channel;
    };
    // The expected level is 0.5 times all three factors: three halves leave 0.0625, and a parent
    // at 2.0 over a child at 0.25 leaves 0.25.
    const Case cases[] = {{1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f}, {2.0f, 0.25f, 1.0f}};
    mix::Sound* tone = Load(Tone("tone.wav", {.channels = 2}));
    for (const Case& c : cases) {
        mix::ChannelGroup* parent = Group();
        mix::ChannelGroup* child = Group(parent);
        ASSERT_EQ(parent->setVolume(c.parent), mix::OK);
        ASSERT_EQ(child->setVolume(c.child), mix::OK);
        mix::Channel* channel = Play(tone, child, true);
        channel->setVolume(c.channel);
        channel->setPaused(false);
        double left = 0, right = 0;
        Measure(&left, &right);
        EXPECT_NEAR(left, 0.5 * c.parent * c.child * c.channel, 1e-3);
        float readBack = 0;
        EXPECT_EQ(child->getVolume(&readBack), mix::OK);
        // The getter has to return the child's own volume, not its product with the parent's: 1.0
        // in the second case, although the tone is heard at half level.
        EXPECT_EQ(readBack, c.child);
        parent->stop();
        Render(1024);
        child->release();
        parent->release();
    }
}

TEST_F(LevelTest, FaderGainIsInDecibels) {
    const float gains[] = {0.0f, -6.0f, -20.0f, 10.0f, -80.0f};
    // The quieter tone leaves headroom for the +10 dB case, which raises 0.25 to about 0.79, still
    // below full scale.
    mix::Sound* tone = Load(Tone("tone.wav", {.amplitude = 0.25, .channels = 2}));
    for (float gain : gains) {
        mix::ChannelGroup* group = Group();
        mix::Dsp* fader = Effect(mix::DSP_TYPE_FADER, group);
        ASSERT_EQ(fader->setParameterFloat(mix::fader::GAIN, gain), mix::OK);
        Play(tone, group);
        double left = 0, right = 0;
        Measure(&left, &right);
        // Decibels become a factor through 10^(gain/20), so -20 dB turns 0.25 into 0.025. A gain
        // of -80 dB counts as silence rather than as a very small factor.
        const double expected = gain <= -80.0f ? 0.0 : 0.25 * std::pow(10.0, gain / 20.0);
        EXPECT_NEAR(left, expected, 1e-3) << gain << " dB";
        group->stop();
        Render(1024);
        group->release();
        fader->release();
    }
}

TEST_F(LevelTest, ChannelPanOfAMonoSoundKeepsItsPower) {
    struct Case {
        float pan;
        double left;
        double right;
    };
    // Power is the sum of the squared channels. At the centre each side gets 0.5 * 0.707 = 0.354,
    // and 0.125 + 0.125 equals the 0.25 of a hard-panned tone. The last case expects a pan beyond
    // 1 to act like 1.
    const Case cases[] = {{-1.0f, 0.5, 0.0}, {0.0f, 0.5 * (std::numbers::sqrt2 / 2), 0.5 * (std::numbers::sqrt2 / 2)}, {1.0f, 0.0, 0.5}, {3.0f, 0.0, 0.5}};
    mix::Sound* tone = Load(Tone("mono.wav", {.channels = 1}));
    for (const Case& c : cases) {
        mix::Channel* channel = Play(tone, nullptr, true);
        ASSERT_EQ(channel->setPan(c.pan), mix::OK);
        channel->setPaused(false);
        double left = 0, right = 0;
        Measure(&left, &right);
        EXPECT_NEAR(left, c.left, 1e-3) << "pan " << c.pan;
        EXPECT_NEAR(right, c.right, 1e-3) << "pan " << c.pan;
        channel->stop();
        Render(1024);
    }
}

TEST_F(LevelTest, PanDspBalancesTheStereoImage) {
    struct Case {
        float position;
        double left;
        double right;
    };
    // Unlike the mono pan, the centre leaves both sides at full level, and moving away only lowers
    // the opposite side: at 50 the left drops to 0.354 while the right stays at 0.5.
    const Case cases[] = {{0.0f, 0.5, 0.5}, {100.0f, 0.0, 0.5}, {-100.0f, 0.5, 0.0}, {50.0f, 0.5 * (std::numbers::sqrt2 / 2), 0.5}};
    mix::Sound* tone = Load(Tone("tone.wav", {.channels = 2}));
    for (const Case& c : cases) {
        mix::ChannelGroup* group = Group();
        mix::Dsp* pan = Effect(mix::DSP_TYPE_PAN, group);
        ASSERT_EQ(pan->setParameterInt(mix::pan::MODE, mix::pan::MODE_STEREO), mix::OK);
        ASSERT_EQ(pan->setParameterFloat(mix::pan::STEREO_POSITION, c.position), mix::OK);
        Play(tone, group);
        double left = 0, right = 0;
        Measure(&left, &right);
        EXPECT_NEAR(left, c.left, 1e-3) << "position " << c.position;
        EXPECT_NEAR(right, c.right, 1e-3) << "position " << c.position;
        group->stop();
        Render(1024);
        pan->release();
        group->release();
    }
}

TEST_F(LevelTest, VolumeChangesWhilePlayingRampWithoutAJump) {
    const std::string path = folder.File("constant.wav");
    WriteConstant(path, 0.5f, kRate);
    mix::Sound* constant = Load(path);
    mix::Channel* channel = Play(constant);
    // Gets playback past its start, so that the frames measured below contain only the volume
    // change.
    Render(1000);
    channel->setVolume(0.0f);
    Audio audio = Render(1000);
    // The step from 0.5 to 0 is spread over the ramp, never more than 1/256 of it per frame.
    double largestStep = 0.0;
    for (int i = 1; i < audio.Frames(); ++i) {
        largestStep = std::max(largestStep, std::fabs(static_cast<double>(audio.left[i] - audio.left[i - 1])));
    }
    // The signal is constant, so a difference between neighbouring frames comes from the gain
    // alone. A 256-frame ramp from 0.5 steps by about 0.00195, under the limit of 0.0025; an
    // immediate change would show up as one large step.
    EXPECT_LT(largestStep, 0.5 / 200.0);
    EXPECT_NEAR(audio.left[999], 0.0, 1e-6);
}

}  // namespace
}  // namespace mixtest
