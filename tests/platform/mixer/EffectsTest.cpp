// The DSP effects, measured: filters, spectrum, pitch shift, echo, compressor, reverb.
#include "MixerTestSupport.h"

namespace mixtest {
namespace {

// Fixture for the effect tests, with a helper that measures what one filter setting does to one
// tone.
class EffectsTest : public MixerTest {
protected:
    // Level in dB of a tone through a multiband EQ with band A set to `filter` at `cutoff`.
    double FilteredDb(int filter, float cutoff, double frequency) {
        // A group and an equaliser are built for this call alone, so successive measurements share
        // no filter state.
        mix::ChannelGroup* group = Group();
        mix::Dsp* eq = Effect(mix::DSP_TYPE_MULTIBAND_EQ, group);
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
        // returning double cannot do.
        EXPECT_EQ(eq->setParameterInt(mix::multiband_eq::A_FILTER, filter), mix::OK);
        EXPECT_EQ(eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, cutoff), mix::OK);
        // The frequency goes into the name in whole hertz, so tones of different pitch get
        // different files.
        const std::string name = "tone" + std::to_string(static_cast<int>(frequency)) + ".wav";
        Play(Load(Tone(name, {.frequency = frequency, .amplitude = 0.5, .channels = 2})), group);
        Audio audio = Render(kRate / 2);
        group->stop();
        // The stopped channel is given 1024 frames to finish before the group and its unit are
        // released.
        Render(1024);
        group->release();
        eq->release();
        // Relative to the 0.5 that went in, so 0 dB means unchanged. The first 9600 frames are
        // left out to let the filter settle.
        return Db(ToneAmplitude(audio.left, 9600, 24000, frequency) / 0.5);
    }
};

// 100 Hz lies three octaves under the cut-off, where a 24 dB slope takes off far more than the 20
// dB asked for; 5 kHz is well inside the pass band.
TEST_F(EffectsTest, HighPassAt800HzCutsLowTonesAndKeepsHighOnes) {
    EXPECT_LT(FilteredDb(mix::multiband_eq::HIGHPASS_24DB, 800.0f, 100.0), -20.0);
    EXPECT_NEAR(FilteredDb(mix::multiband_eq::HIGHPASS_24DB, 800.0f, 5000.0), 0.0, 1.0);
}

TEST_F(EffectsTest, LowPassAt800HzCutsHighTonesAndKeepsLowOnes) {
    EXPECT_LT(FilteredDb(mix::multiband_eq::LOWPASS_24DB, 800.0f, 5000.0), -20.0);
    EXPECT_NEAR(FilteredDb(mix::multiband_eq::LOWPASS_24DB, 800.0f, 100.0), 0.0, 1.0);
}

TEST_F(EffectsTest, FilterSlopesFollowTheirOrder) {
    // One octave above a low-pass cut-off: about 12, 24 and 48 dB per octave, -3 dB at the cut-off.
    EXPECT_NEAR(FilteredDb(mix::multiband_eq::LOWPASS_12DB, 1000.0f, 2000.0), -12.3, 1.5);
    // These levels are those of Butterworth filters at twice the cut-off: 10 * log10(1 + 2^4) =
    // 12.3, 1 + 2^8 gives 24.1 and 1 + 2^16 gives 48.2 dB.
    EXPECT_NEAR(FilteredDb(mix::multiband_eq::LOWPASS_24DB, 1000.0f, 2000.0), -24.1, 1.5);
    EXPECT_NEAR(FilteredDb(mix::multiband_eq::LOWPASS_48DB, 1000.0f, 2000.0), -48.2, 2.0);
    EXPECT_NEAR(FilteredDb(mix::multiband_eq::LOWPASS_24DB, 1000.0f, 1000.0), -3.0, 0.5);
}

TEST_F(EffectsTest, ExtremeFilterSettingsStayFinite) {
    mix::ChannelGroup* group = Group();
    mix::Dsp* eq = Effect(mix::DSP_TYPE_MULTIBAND_EQ, group);
    eq->setParameterInt(mix::multiband_eq::A_FILTER, mix::multiband_eq::PEAKING);
    eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, 1e9f);  // clamped
    // Band A's other float parameters follow its frequency by index, hence the + 1 and + 2.
    eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY + 1, 1e-9f);
    eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY + 2, 1e9f);
    // Out-of-range numbers are clamped, but NaN has no nearest valid value and is refused. The
    // filter type is refused as well when out of range, not clamped.
    EXPECT_EQ(eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, NAN), mix::ERR_INVALID_FLOAT);
    EXPECT_EQ(eq->setParameterInt(mix::multiband_eq::A_FILTER, 13), mix::ERR_INVALID_PARAM);
    Play(Load(Tone("tone.wav", {.amplitude = 0.9})), group);
    // The cut-off leaps across the band while the tone plays, so filter state built up at one
    // setting is carried into a very different one.
    for (float f : {20.0f, 22000.0f, 500.0f, 20.0f}) {
        eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, f);
        Audio audio = Render(4800);
        for (float v : audio.left) ASSERT_TRUE(std::isfinite(v));
        // A generous bound that catches runaway output; it is no exact gain figure.
        EXPECT_LT(Peak(audio.left, 0, audio.Frames()), 40.0);
    }
}

TEST_F(EffectsTest, FftOfA1kHzTonePeaksInItsBin) {
    mix::ChannelGroup* group = Group();
    mix::Dsp* fft = Effect(mix::DSP_TYPE_FFT, group);
    void* data = nullptr;
    unsigned length = 0;
    // Asked before anything is rendered: the call succeeds and hands out a spectrum with no
    // channels, so a reader must check numChannels first.
    ASSERT_EQ(fft->getParameterData(mix::fft::SPECTRUMDATA, &data, &length), mix::OK);
    EXPECT_EQ(static_cast<const mix::FftData*>(data)->numChannels, 0) << "nothing analysed yet";
    Play(Load(Tone("tone.wav", {.frequency = 1000.0, .amplitude = 0.5, .channels = 2})), group);
    // 12000 frames, enough to fill the 2048-frame window several times.
    Render(kRate / 4);
    ASSERT_EQ(fft->getParameterData(mix::fft::SPECTRUMDATA, &data, &length), mix::OK);
    ASSERT_EQ(length, sizeof(mix::FftData));
    const auto* spectrum = static_cast<const mix::FftData*>(data);
    ASSERT_EQ(spectrum->numChannels, 2);
    ASSERT_EQ(spectrum->length, 1024);  // half of the 2048 window
    int best = 0;
    for (int k = 1; k < spectrum->length; ++k) {
        if (spectrum->spectrum[0][k] > spectrum->spectrum[0][best]) best = k;
    }
    // 1000 * 2048 / 48000 = 42.67, which rounds to 43. The tone lies between two bins, so either
    // neighbour is allowed.
    const int expected = static_cast<int>(std::lround(1000.0 * 2048 / kRate));  // 43
    EXPECT_NEAR(best, expected, 1);
    EXPECT_NEAR(spectrum->spectrum[0][best], 0.5, 0.1) << "magnitudes are scaled to amplitude";
    float dominant = 0;
    ASSERT_EQ(fft->getParameterFloat(mix::fft::DOMINANT_FREQUENCY, &dominant), mix::OK);
    // One bin is 48000 / 2048 = 23.4 Hz wide, so 24 Hz accepts an error of about one bin.
    EXPECT_NEAR(dominant, 1000.0f, 24.0f);
}

TEST_F(EffectsTest, FftFollowsWindowSize) {
    mix::ChannelGroup* group = Group();
    mix::Dsp* fft = Effect(mix::DSP_TYPE_FFT, group);
    ASSERT_EQ(fft->setParameterInt(mix::fft::WINDOWSIZE, 512), mix::OK);
    // 1000 is no power of two and is refused. The 512 set before stays in force, as the length of
    // 256 below shows.
    EXPECT_EQ(fft->setParameterInt(mix::fft::WINDOWSIZE, 1000), mix::ERR_INVALID_PARAM);
    Play(Load(Tone("tone.wav", {.frequency = 3000.0})), group);
    Render(kRate / 4);
    void* data = nullptr;
    // The length pointer may be null when the caller does not need the size.
    fft->getParameterData(mix::fft::SPECTRUMDATA, &data, nullptr);
    const auto* spectrum = static_cast<const mix::FftData*>(data);
    ASSERT_EQ(spectrum->length, 256);
    int best = 0;
    for (int k = 1; k < spectrum->length; ++k) {
        if (spectrum->spectrum[0][k] > spectrum->spectrum[0][best]) best = k;
    }
    // The tone falls exactly on a bin, so unlike the 1 kHz test this one allows no neighbour.
    EXPECT_EQ(best, 32);  // 3000 Hz * 512 / 48000
}

TEST_F(EffectsTest, PitchShiftOfTwoDoublesTheFrequencyAndKeepsTheLength) {
    mix::ChannelGroup* group = Group();
    mix::Dsp* shifter = Effect(mix::DSP_TYPE_PITCHSHIFT, group);
    ASSERT_EQ(shifter->setParameterFloat(mix::pitchshift::PITCH, 2.0f), mix::OK);
    Play(Load(Tone("tone.wav", {.frequency = 440.0, .seconds = 1.0, .amplitude = 0.5, .channels = 2})), group);
    Audio audio = Render(2 * kRate);
    // Frames 12000 to 36000 lie inside the sounding second, away from the blurred ends.
    const double frequency = ZeroCrossingFrequency(audio.left, 12000, 36000);
    EXPECT_NEAR(frequency, 880.0, 880.0 * 0.01);
    // The original pitch must be nearly gone: under a tenth of the shifted tone.
    EXPECT_GT(ToneAmplitude(audio.left, 12000, 36000, 880.0), 10 * ToneAmplitude(audio.left, 12000, 36000, 440.0));
    // A second of sound, later by the vocoder's latency (1024 - 256 frames) and blurred at each
    // end by at most one window.
    const int first = FirstAbove(audio.left, 0.01);
    const int last = LastAbove(audio.left, 0.01);
    // Simply playing faster would also double the pitch but halve the length to about 24000
    // frames, far outside this range.
    EXPECT_NEAR(last - first, kRate, 1536);
    EXPECT_LT(first, 1024);
}

TEST_F(EffectsTest, PitchShiftOfOneLeavesTheToneAlone) {
    mix::ChannelGroup* group = Group();
    // No parameter is set, so the unit runs at its default pitch and still processes the sound.
    Effect(mix::DSP_TYPE_PITCHSHIFT, group);
    Play(Load(Tone("tone.wav", {.frequency = 500.0, .amplitude = 0.5, .channels = 2})), group);
    Audio audio = Render(kRate);
    EXPECT_NEAR(ToneAmplitude(audio.left, 12000, 36000, 500.0), 0.5, 0.03);
    EXPECT_NEAR(ZeroCrossingFrequency(audio.left, 12000, 36000), 500.0, 2.0);
}

TEST_F(EffectsTest, EchoRepeatsAfterItsDelay) {
    mix::ChannelGroup* group = Group();
    mix::Dsp* echo = Effect(mix::DSP_TYPE_ECHO, group);
    // The delay is in milliseconds, 100 * 48 = 4800 frames; the feedback is in percent, so each
    // further repeat is half the one before.
    ASSERT_EQ(echo->setParameterFloat(mix::echo::DELAY, 100.0f), mix::OK);
    ASSERT_EQ(echo->setParameterFloat(mix::echo::FEEDBACK, 50.0f), mix::OK);
    const std::string path = folder.File("click.wav");
    // Written in stereo so that both sides carry the full 0.5; a mono click would be lowered by
    // the centre pan.
    WriteConstant(path, 0.5f, 48, 2);  // one millisecond
    Play(Load(path), group);
    Audio audio = Render(kRate / 2);
    const int delay = 4800;
    EXPECT_EQ(FirstAbove(audio.left, 1e-6), 0);
    EXPECT_NEAR(audio.left[10], 0.5f, 1e-6f) << "dry";
    // Exactly zero: the click ends at frame 48 and the first repeat starts at 4800.
    EXPECT_EQ(Peak(audio.left, 48, delay), 0.0) << "silence until the echo";
    EXPECT_NEAR(audio.left[delay + 10], 0.5f, 1e-6f) << "first repeat at full wet level";
    EXPECT_NEAR(audio.left[2 * delay + 10], 0.25f, 1e-6f) << "second repeat at the feedback";
    EXPECT_NEAR(audio.left[3 * delay + 10], 0.125f, 1e-6f);
}

TEST_F(EffectsTest, EchoDelayCanMoveEveryFrameWithoutBlowingUp) {
    mix::ChannelGroup* group = Group();
    mix::Dsp* echo = Effect(mix::DSP_TYPE_ECHO, group);
    // At full feedback repeats do not die away by themselves, the hardest case for staying
    // bounded.
    echo->setParameterFloat(mix::echo::FEEDBACK, 100.0f);
    Play(Load(Tone("tone.wav", {.frequency = 300.0, .seconds = 2.0, .amplitude = 0.5})), group);
    double peak = 0.0;
    for (int frame = 0; frame < 240; ++frame) {
        // The delay climbs from 10 to 990 ms in steps of 20, then drops back to 10 every 50
        // blocks. The 240 blocks of 800 frames make four seconds, so the echo also runs on after
        // the two-second tone.
        echo->setParameterFloat(mix::echo::DELAY, 10.0f + 20.0f * static_cast<float>(frame % 50));
        Audio audio = Render(800);
        peak = std::max(peak, Peak(audio.left, 0, audio.Frames()));
        for (float v : audio.left) ASSERT_TRUE(std::isfinite(v));
    }
    // Repeats add up at full feedback, so the bound is wide; it only catches unlimited growth.
    EXPECT_LT(peak, 60.0);
}

TEST_F(EffectsTest, CompressorLowersALoudSignalAboveItsThreshold) {
    struct Case {
        double amplitude;
        double expected;  // output amplitude
    };
    // Threshold -10 dB, ratio 2.5: 0 dB comes out at -6 dB; -20 dB is below and passes.
    const Case cases[] = {{1.0, std::pow(10.0, -6.0 / 20.0)}, {0.1, 0.1}};
    for (const Case& c : cases) {
        mix::ChannelGroup* group = Group();
        mix::Dsp* compressor = Effect(mix::DSP_TYPE_COMPRESSOR, group);
        ASSERT_EQ(compressor->setParameterFloat(mix::compressor::THRESHOLD, -10.0f), mix::OK);
        Play(Load(Tone("tone" + std::to_string(c.amplitude) + ".wav", {.amplitude = c.amplitude, .channels = 2})), group);
        Audio audio = Render(kRate);
        // Measured over the second half, once the compressor has settled on the steady tone.
        EXPECT_NEAR(ToneAmplitude(audio.left, 24000, 48000, 1000.0), c.expected, c.expected * 0.06) << c.amplitude;
        group->stop();
        Render(1024);
        group->release();
    }
}

TEST_F(EffectsTest, LimiterHoldsPeaksUnderItsCeilingWithoutDelayingOrTouchingQuietSound) {
    struct Case {
        double amplitude;
        float ceilingDb;
        double expected;  // output amplitude of the steady tone
    };
    // A ceiling of -1.5 dB is an amplitude of about 0.841 and -6 dB about 0.501; the last tone, at
    // 0.3, stays below its ceiling.
    const Case cases[] = {
        {1.0, -1.5f, std::pow(10.0, -1.5 / 20.0)},  // held at the ceiling
        {0.9, -6.0f, std::pow(10.0, -6.0 / 20.0)},
        {0.3, -1.5f, 0.3},  // under it: untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        mix::ChannelGroup* group = Group();
        mix::Dsp* limiter = Effect(mix::DSP_TYPE_LIMITER, group);
        ASSERT_NE(limiter, nullptr);
        ASSERT_EQ(limiter->setParameterFloat(mix::limiter::CEILING, c.ceilingDb), mix::OK);
        Play(Load(Tone("limit" + std::to_string(c.amplitude) + ".wav", {.amplitude = c.amplitude, .channels = 2})), group);
        Audio audio = Render(kRate);
        const double ceiling = std::pow(10.0, c.ceilingDb / 20.0);
        // The peak is taken over the whole render, so a slow attack that let the first cycle
        // through would fail here.
        EXPECT_LE(Peak(audio.left, 0, audio.Frames()), ceiling + 1e-4) << "never over, from the first sample";
        EXPECT_NEAR(ToneAmplitude(audio.left, 24000, 48000, 1000.0), c.expected, c.expected * 0.03);
        group->stop();
        Render(1024);
        group->release();
    }
    // No look-ahead: a click comes out on its own sample.
    mix::ChannelGroup* group = Group();
    Effect(mix::DSP_TYPE_LIMITER, group);
    const std::string path = folder.File("limit_click.wav");
    // Mono by default, unlike the echo test's click, which is why the centre pan enters the
    // expected value: 0.5 * 0.707 = 0.354.
    WriteConstant(path, 0.5f, 48);
    Play(Load(path), group);
    Audio audio = Render(480);
    EXPECT_NEAR(audio.left[0], 0.5f * std::cos(3.14159265f / 4.0f), 0.02f) << "a centred mono click, undelayed";
}

TEST_F(EffectsTest, LongerReverbDecayLeavesMoreTail) {
    // Renders a click through a reverb and returns the RMS of the second half second, long after
    // the 48-frame click, so only the tail counts.
    auto tail = [this](float decayMs) {
        mix::ChannelGroup* group = Group();
        mix::Dsp* reverb = Effect(mix::DSP_TYPE_SFXREVERB, group);
        reverb->setParameterFloat(mix::sfxreverb::DECAYTIME, decayMs);
        // Takes the direct sound down by 80 dB, so that the output is nearly all reverb.
        reverb->setParameterFloat(mix::sfxreverb::DRYLEVEL, -80.0f);
        const std::string path = folder.File("click.wav");
        WriteConstant(path, 0.5f, 48);
        Play(Load(path), group);
        Audio audio = Render(kRate);
        for (float v : audio.left) EXPECT_TRUE(std::isfinite(v));
        group->stop();
        group->release();
        reverb->release();
        return Rms(audio.left, kRate / 2, kRate);
    };
    const double shortTail = tail(300.0f);
    const double longTail = tail(3000.0f);
    EXPECT_GT(longTail, 0.0);
    // The floor of 1e-12 avoids a division by zero if the short tail has died out completely. 30
    // dB is a ratio of about 32.
    EXPECT_GT(Db(longTail / std::max(shortTail, 1e-12)), 30.0);
}

TEST_F(EffectsTest, WetDryMixAndBypass) {
    mix::ChannelGroup* group = Group();
    mix::Dsp* fader = Effect(mix::DSP_TYPE_FADER, group);
    fader->setParameterFloat(mix::fader::GAIN, -80.0f);  // the wet path is silent
    mix::Sound* tone = Load(Tone("tone.wav", {.channels = 2}));
    Play(tone, group);
    EXPECT_NEAR(ToneAmplitude(Render(kRate / 4).left, 2400, 12000, 1000.0), 0.0, 1e-4);
    // The wet path is silent, so just the last factor, the dry level, is heard: 0.5 * 0.5 = 0.25.
    ASSERT_EQ(fader->setWetDryMix(1.0f, 1.0f, 0.5f), mix::OK);
    // Lets the change take effect before the measured render; the same goes for the two below.
    Render(1024);
    EXPECT_NEAR(ToneAmplitude(Render(kRate / 4).left, 2400, 12000, 1000.0), 0.25, 1e-3);
    // Bypass hands the input through untouched, so the full 0.5 returns whatever the gain and the
    // mix.
    ASSERT_EQ(fader->setBypass(true), mix::OK);
    Render(1024);
    EXPECT_NEAR(ToneAmplitude(Render(kRate / 4).left, 2400, 12000, 1000.0), 0.5, 1e-3);
    // Inactive is not the same as bypassed: nothing gets past the unit, and the group falls
    // silent.
    ASSERT_EQ(fader->setActive(false), mix::OK);
    Render(1024);
    EXPECT_NEAR(ToneAmplitude(Render(kRate / 4).left, 2400, 12000, 1000.0), 0.0, 1e-4);
}

TEST_F(EffectsTest, ChainOrderAndCounts) {
    mix::ChannelGroup* group = Group();
    // The units are made without a target, so the test itself decides where each goes in the
    // chain.
    mix::Dsp* a = Effect(mix::DSP_TYPE_FADER, nullptr);
    mix::Dsp* b = Effect(mix::DSP_TYPE_PAN, nullptr);
    mix::Dsp* c = Effect(mix::DSP_TYPE_ECHO, nullptr);
    ASSERT_EQ(group->addDSP(mix::DSP_HEAD, a), mix::OK);
    // Adding at the head pushes the earlier unit back: a, then b and a, and with c at the tail b,
    // a, c.
    ASSERT_EQ(group->addDSP(mix::DSP_HEAD, b), mix::OK);
    ASSERT_EQ(group->addDSP(mix::DSP_TAIL, c), mix::OK);
    int count = 0;
    group->getNumDSPs(&count);
    EXPECT_EQ(count, 3);
    mix::Dsp* at = nullptr;
    group->getDSP(0, &at);
    EXPECT_EQ(at, b);
    group->getDSP(1, &at);
    EXPECT_EQ(at, a);
    group->getDSP(2, &at);
    EXPECT_EQ(at, c);
    EXPECT_EQ(master->addDSP(mix::DSP_HEAD, a), mix::ERR_DSP_INUSE);
    EXPECT_EQ(master->removeDSP(a), mix::ERR_DSP_NOTFOUND) << "it is in another chain";
    EXPECT_EQ(group->removeDSP(a), mix::OK);
    // Disconnecting a unit that is already out of its chain still succeeds.
    EXPECT_EQ(a->disconnectAll(true, true), mix::OK);
    // The game's teardown: disconnect, then remove, then release.
    EXPECT_EQ(b->disconnectAll(true, true), mix::OK);
    // The disconnect before must not take the unit off the chain's list, or this would give
    // ERR_DSP_NOTFOUND.
    EXPECT_EQ(group->removeDSP(b), mix::OK);
    group->getNumDSPs(&count);
    EXPECT_EQ(count, 1);
    // Refused above while the unit was in the group; allowed now that it has been removed.
    EXPECT_EQ(master->addDSP(mix::DSP_HEAD, a), mix::OK);
    // b is free at this point, so the refusal can only come from the position 7 in a chain of one.
    EXPECT_EQ(group->addDSP(7, b), mix::ERR_INVALID_PARAM);
    mix::DspType type{};
    c->getType(&type);
    EXPECT_EQ(type, mix::DSP_TYPE_ECHO);
}

TEST_F(EffectsTest, AChannelCarriesItsOwnChainUntilItEnds) {
    const std::string path = folder.File("short.wav");
    WriteConstant(path, 0.5f, 2400, 2);
    // Started paused so that the fader is in place before the first frame is heard.
    mix::Channel* channel = Play(Load(path), nullptr, true);
    mix::Dsp* fader = Effect(mix::DSP_TYPE_FADER, channel);
    // -6.0206 dB halves the amplitude, so 0.5 comes out as 0.25.
    fader->setParameterFloat(mix::fader::GAIN, -6.0206f);
    channel->setPaused(false);
    // Twice the sound's 2400 frames, so the channel ends during this render.
    Audio audio = Render(4800);
    EXPECT_NEAR(audio.left[100], 0.25f, 1e-4f);
    int count = 0;
    EXPECT_EQ(channel->getNumDSPs(&count), mix::ERR_INVALID_HANDLE) << "the channel has ended";
    // A unit still held by the ended channel would be refused with ERR_DSP_INUSE.
    EXPECT_EQ(master->addDSP(mix::DSP_HEAD, fader), mix::OK) << "and let go of its units";
}

TEST_F(EffectsTest, ParametersAreTypedAndClamped) {
    mix::Dsp* reverb = Effect(mix::DSP_TYPE_SFXREVERB, nullptr);
    // Too small a value is accepted and raised to the minimum of 100, which reading it back shows.
    EXPECT_EQ(reverb->setParameterFloat(mix::sfxreverb::DECAYTIME, 0.0f), mix::OK);
    float value = 0;
    reverb->getParameterFloat(mix::sfxreverb::DECAYTIME, &value);
    EXPECT_EQ(value, 100.0f);
    // An index that exists still fails when set through the wrong type.
    EXPECT_EQ(reverb->setParameterInt(mix::sfxreverb::DECAYTIME, 5), mix::ERR_INVALID_PARAM);
    EXPECT_EQ(reverb->setParameterFloat(99, 1.0f), mix::ERR_INVALID_PARAM);
    mix::Dsp* pan = Effect(mix::DSP_TYPE_PAN, nullptr);
    EXPECT_EQ(pan->setParameterFloat(mix::pan::MODE, 1.0f), mix::ERR_INVALID_PARAM);
    // Integer modes are refused when out of range, where floats are clamped. Neither failed call
    // changes the mode, which still reads as stereo.
    EXPECT_EQ(pan->setParameterInt(mix::pan::MODE, 2), mix::ERR_INVALID_PARAM);
    int mode = -1;
    pan->getParameterInt(mix::pan::MODE, &mode);
    EXPECT_EQ(mode, mix::pan::MODE_STEREO);
    mix::Dsp* missing = nullptr;
    // Type 3 has no unit behind it: the call fails with a code of its own and leaves the pointer
    // null.
    EXPECT_EQ(system->createDSPByType(static_cast<mix::DspType>(3), &missing), mix::ERR_PLUGIN_MISSING);
    EXPECT_EQ(missing, nullptr);
}

}  // namespace
}  // namespace mixtest
