// Pausing, stopping, looping, start delays and the DSP clock, counted to the sample.
#include "MixerTestSupport.h"

namespace mixtest {
namespace {

// These tests measure time by counting frames. Sounding tells how many frames are not silent, and
// FirstAbove and LastAbove tell where the sound begins and ends. The output is manual, so the
// clock and the playing position move only through Render, and exact values can be expected.
class TransportTest : public MixerTest {
protected:
    // A sound of `frames` frames that are all 0.5: where it sounds is where the output is not 0.
    mix::Sound* Constant(int frames, const char* name = "constant.wav") {
        // A second call with the same name overwrites the file, so sounds of different content
        // that are needed together take different names.
        const std::string path = folder.File(name);
        WriteConstant(path, 0.5f, frames);
        return Load(path);
    }
    static int Sounding(const Audio& audio) {
        int count = 0;
        // The left side is enough, since a mono sound at the centre feeds both sides alike. Only
        // the total is counted, so a gap in the middle lowers the number but its place is not
        // known.
        for (float v : audio.left) count += std::fabs(v) > 1e-6f ? 1 : 0;
        return count;
    }
};

TEST_F(TransportTest, APausedGroupIsSilentAndResumesWhereItWas) {
    mix::ChannelGroup* group = Group();
    mix::Sound* sound = Constant(kRate);  // one second
    Play(sound, group);
    Audio before = Render(12000);
    ASSERT_EQ(group->setPaused(true), mix::OK);
    Audio fading = Render(256);   // the pause fades out over 256 frames
    Audio paused = Render(24000);
    bool isPaused = false;
    EXPECT_EQ(group->getPaused(&isPaused), mix::OK);
    EXPECT_TRUE(isPaused);
    EXPECT_EQ(Sounding(paused), 0);
    // The group has no sound of its own; it answers for the channels in it.
    bool playing = false;
    group->isPlaying(&playing);
    EXPECT_TRUE(playing) << "a paused channel still counts as playing";
    ASSERT_EQ(group->setPaused(false), mix::OK);
    Audio after = Render(kRate);
    // Nothing was skipped while paused: what is left of the second of sound after the 12000
    // frames before the pause and the 256 of its fade plays out after resuming.
    EXPECT_EQ(Sounding(before), 12000);
    EXPECT_EQ(FirstAbove(after.left, 1e-7), 0);
    // 48000 - 12000 - 256 = 35744 frames are left. Adding 1 turns the index of the last sounding
    // frame into a count.
    EXPECT_EQ(LastAbove(after.left, 1e-6) + 1, kRate - 12000 - 256);
}

TEST_F(TransportTest, StopEndsAChannel) {
    mix::Channel* channel = Play(Constant(kRate));
    Render(4800);
    ASSERT_EQ(channel->stop(), mix::OK);
    bool playing = true;
    // Asked before another frame is rendered: the channel counts as stopped at once, although its
    // fade is still to be heard.
    EXPECT_EQ(channel->isPlaying(&playing), mix::OK);
    EXPECT_FALSE(playing);
    Audio after = Render(4800);
    // The result may also be -1, when nothing is heard after the stop.
    EXPECT_LE(LastAbove(after.left, 1e-6), 256) << "stops within the fade";
    EXPECT_EQ(channel->setVolume(0.5f), mix::ERR_INVALID_HANDLE);
    system->update();
    int count = -1;
    system->getChannelsPlaying(&count);
    EXPECT_EQ(count, 0);
}

TEST_F(TransportTest, StoppingAGroupStopsEverythingBelowIt) {
    mix::ChannelGroup* top = Group();
    mix::ChannelGroup* middle = Group(top);
    mix::ChannelGroup* bottom = Group(middle);
    mix::Sound* sound = Constant(kRate);
    // The sounds sit one and two levels below the top and none is in the top group itself, so both
    // isPlaying and stop have to work through the tree.
    Play(sound, middle);
    Play(sound, bottom);
    Render(1000);
    bool playing = false;
    top->isPlaying(&playing);
    EXPECT_TRUE(playing);
    ASSERT_EQ(top->stop(), mix::OK);
    top->isPlaying(&playing);
    EXPECT_FALSE(playing);
    // These frames take up the fade. The sounds would have had 46000 frames left, far more than
    // the 4800 checked next.
    Render(1000);
    EXPECT_EQ(Sounding(Render(4800)), 0);
}

TEST_F(TransportTest, ALoopCountOfNPlaysNPlusOneTimes) {
    const int length = 4800;
    mix::Sound* sound = Constant(length);
    // The count gives the repeats after the first pass: 0 plays 4800 frames and 2 plays 14400.
    for (int loops : {0, 1, 2, 5}) {
        mix::Channel* channel = Play(sound, nullptr, true);
        ASSERT_EQ(channel->setMode(mix::MODE_LOOP_NORMAL), mix::OK);
        ASSERT_EQ(channel->setLoopCount(loops), mix::OK);
        ASSERT_EQ(channel->setPaused(false), mix::OK);
        // 38400 frames hold the longest case, six passes or 28800 frames, so each channel has
        // ended before the next one starts.
        Audio audio = Render(length * 8);
        EXPECT_EQ(Sounding(audio), length * (loops + 1)) << loops << " loops";
        EXPECT_EQ(FirstAbove(audio.left, 1e-6), 0);
    }
}

TEST_F(TransportTest, LoopingForeverKeepsPlayingUntilStopped) {
    mix::Channel* channel = Play(Constant(1000), nullptr, true);
    channel->setMode(mix::MODE_LOOP_NORMAL);
    // A loop count of -1 repeats without end.
    channel->setLoopCount(-1);
    channel->setPaused(false);
    // The 1000 frames have to pass 50 times, and a single silent frame at a seam would lower the
    // count.
    EXPECT_EQ(Sounding(Render(50000)), 50000);
    bool playing = false;
    channel->isPlaying(&playing);
    EXPECT_TRUE(playing);
}

TEST_F(TransportTest, AGroupStartedWithADelayIsSilentForExactlyThoseSamples) {
    // The values on both sides of 256 would expose a start that is rounded to a block instead of a
    // frame.
    for (int delay : {0, 1, 255, 256, 257, 1000, 48000}) {
        mix::ChannelGroup* group = Group();
        unsigned long long clock = 0, parent = 0;
        ASSERT_EQ(group->getDSPClock(&clock, &parent), mix::OK);
        EXPECT_EQ(clock, parent);
        // The start is an absolute clock value, not a distance. Earlier turns have already moved
        // the clock, so the delay is added to the reading just taken: at clock 4000 a delay of 1
        // means 4001.
        ASSERT_EQ(group->setDelay(clock + static_cast<unsigned long long>(delay), 0, false), mix::OK);
        mix::Channel* channel = Play(Constant(2000), group, true);
        channel->setPaused(false);
        // 4000 frames after the start leave room for the 2000 of the sound and for silence behind
        // it.
        Audio audio = Render(delay + 4000);
        EXPECT_EQ(FirstAbove(audio.left, 1e-6), delay) << "delay " << delay;
        EXPECT_EQ(Sounding(audio), 2000) << "the whole sound plays after the delay";
        group->release();
    }
}

TEST_F(TransportTest, ADelayInThePastStartsAtOnce) {
    Render(10000);
    mix::ChannelGroup* group = Group();
    // The clock already stands at 10000, so a start at 100 has passed and must not hold the group
    // back.
    group->setDelay(100, 0, false);
    Play(Constant(2000), group);
    Audio audio = Render(4000);
    EXPECT_EQ(FirstAbove(audio.left, 1e-6), 0);
}

TEST_F(TransportTest, TheDspClockCountsOutputFramesAndChildGroupsShareIt) {
    mix::ChannelGroup* parent = Group();
    mix::ChannelGroup* child = Group(parent);
    // Neither number is a multiple of 256, so a clock that moved in whole blocks of that size
    // would not arrive at 5555.
    Render(1234);
    Render(4321);
    unsigned long long clock = 0, parentClock = 0, masterClock = 0;
    ASSERT_EQ(child->getDSPClock(&clock, &parentClock), mix::OK);
    master->getDSPClock(&masterClock, nullptr);
    EXPECT_EQ(clock, 1234u + 4321u);
    EXPECT_EQ(parentClock, clock);
    EXPECT_EQ(masterClock, clock);
}

TEST_F(TransportTest, LayersStartedOnTheSameClockStayInStep) {
    // The music sequencer's way: stop, read the clock, delay, then play the next entry.
    mix::ChannelGroup* music = Group();
    mix::ChannelGroup* layers[3] = {Group(music), Group(music), Group(music)};
    const std::string path = folder.File("layer.wav");
    // Two channels avoid the drop that a mono sound has at the centre, so three layers at a third
    // of the volume add up to exactly 0.5.
    WriteConstant(path, 0.5f, 3000, 2);
    mix::Sound* sound = Load(path);
    Render(777);
    unsigned long long clock = 0;
    layers[0]->getDSPClock(&clock, nullptr);
    // The start is worked out once, 777 + 24000 = 24777, and given to all layers. That common
    // value is what keeps them together.
    const unsigned long long start = clock + 24000;
    for (mix::ChannelGroup* layer : layers) {
        layer->stop();
        layer->setDelay(start, 0, false);
        mix::Channel* channel = Play(sound, layer, true);
        channel->setVolume(1.0f / 3.0f);
        channel->setPaused(false);
    }
    Audio audio = Render(30000);
    EXPECT_EQ(FirstAbove(audio.left, 1e-6), 24000);
    // If one layer came late, only two thirds of the level, about 0.333, would be heard on this
    // frame.
    EXPECT_NEAR(audio.left[24000], 0.5f, 1e-5f) << "all three start on the same frame";
    EXPECT_EQ(LastAbove(audio.left, 1e-6), 24000 + 3000 - 1);
}

TEST_F(TransportTest, ChannelPitchChangesRateAndLength) {
    struct Case {
        float pitch;
        int frames;
    };
    // The length is divided by the pitch: 9600 / 2 = 4800 and 9600 / 0.5 = 19200.
    const Case cases[] = {{1.0f, 9600}, {2.0f, 4800}, {0.5f, 19200}};
    mix::Sound* sound = Constant(9600);
    for (const Case& c : cases) {
        mix::Channel* channel = Play(sound, nullptr, true);
        channel->setPitch(c.pitch);
        channel->setPaused(false);
        Audio audio = Render(30000);
        // The margin of 40 frames allows for what resampling does at the edges of the sound.
        EXPECT_NEAR(Sounding(audio), c.frames, 40) << "pitch " << c.pitch;
    }
}

TEST_F(TransportTest, AGroupsPitchScalesEverythingBelowIt) {
    mix::ChannelGroup* parent = Group();
    mix::ChannelGroup* child = Group(parent);
    // The group pitches multiply to 3, so 9600 frames shrink to 3200. At pitch 1 the sound would
    // fill the whole render below.
    ASSERT_EQ(parent->setPitch(2.0f), mix::OK);
    ASSERT_EQ(child->setPitch(1.5f), mix::OK);
    mix::Channel* channel = Play(Constant(9600), child);
    float pitch = 0;
    channel->getPitch(&pitch);
    EXPECT_EQ(pitch, 1.0f) << "the channel's own pitch is untouched";
    Audio audio = Render(9600);
    EXPECT_NEAR(Sounding(audio), 3200, 40);
}

TEST_F(TransportTest, PositionFollowsPlayback) {
    mix::Channel* channel = Play(Constant(kRate));
    Render(12000);
    unsigned position = 0;
    ASSERT_EQ(channel->getPosition(&position, mix::TIMEUNIT_MS), mix::OK);
    // 12000 frames at 48000 per second are 250 ms.
    EXPECT_EQ(position, 250u);
    ASSERT_EQ(channel->getPosition(&position, mix::TIMEUNIT_PCM), mix::OK);
    EXPECT_EQ(position, 12000u);
}

TEST_F(TransportTest, TheSameCallsRenderTheSameSamplesHoweverTheFramesAreSplit) {
    // Each run builds the same chain again: a pitched tone, a low-pass filter and a fader.
    // Resampling position and filter state have to carry over from one Render to the next, or the
    // split would be audible.
    auto run = [this](const std::vector<int>& chunks) {
        mix::ChannelGroup* group = Group();
        mix::Dsp* eq = Effect(mix::DSP_TYPE_MULTIBAND_EQ, group);
        eq->setParameterInt(mix::multiband_eq::A_FILTER, mix::multiband_eq::LOWPASS_24DB);
        eq->setParameterFloat(mix::multiband_eq::A_FREQUENCY, 2000.0f);
        mix::Dsp* fader = Effect(mix::DSP_TYPE_FADER, group);
        fader->setParameterFloat(mix::fader::GAIN, -3.0f);
        mix::Channel* channel = Play(Load(Tone("a.wav", {.frequency = 440.0, .channels = 2})), group);
        channel->setPitch(1.3f);
        Audio all;
        for (int frames : chunks) {
            all.Append(Render(frames));
        }
        return all;
    };
    const Audio whole = run({20000});
    // The second run needs a new system, with its clock at zero and nothing left of the first run.
    // GoogleTest calls TearDown once more at the end, for the second system.
    TearDown();
    SetUp();
    // The pieces add up to 20000 frames like the single render, with sizes from 1 frame to many
    // thousands.
    const Audio pieces = run({1, 255, 333, 1024, 7, 4096, 14284});
    ASSERT_EQ(whole.Frames(), pieces.Frames());
    // The samples are compared for equality, with no tolerance, so even a different rounding makes
    // this fail.
    EXPECT_EQ(whole.left, pieces.left);
    EXPECT_EQ(whole.right, pieces.right);
}

}  // namespace
}  // namespace mixtest
