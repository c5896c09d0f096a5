// The real-time path: SDL's dummy driver runs the mixer on its own thread while the main
// thread keeps changing things. Under ThreadSanitizer this is the test of the hand-off.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "MixerTestSupport.h"
#include "support/TestPlatform.h"

namespace mixtest {
namespace {

class ThreadTest : public ::testing::Test {
protected:
    void Start(mix::OutputMode mode) {
        ASSERT_EQ(mix::System::create(&system), mix::OK);
        ASSERT_EQ(system->setOutput(mode), mix::OK);
        ASSERT_EQ(system->init(64, 0, nullptr), mix::OK);
        ASSERT_EQ(system->getMasterChannelGroup(&master), mix::OK);
    }
    void TearDown() override {
        if (system != nullptr) {
            EXPECT_EQ(system->release(), mix::OK);
        }
    }
    unsigned long long Clock() {
        unsigned long long clock = 0;
        master->getDSPClock(&clock, nullptr);
        return clock;
    }

    TempFolder folder;
    mix::System* system = nullptr;
    mix::ChannelGroup* master = nullptr;
};

TEST_F(ThreadTest, WithoutADeviceTheClockStillRunsInRealTime) {
    // A driver that cannot exist: the system falls back to SDL's dummy driver.
    testplatform::SetEnvironment("SDL_AUDIODRIVER", "no-such-driver");
    Start(mix::OutputMode::Device);
    // The device opens in the background; asking for its driver waits for it.
    const char* driver = nullptr;
    ASSERT_EQ(system->getDriverName(&driver), mix::OK);
    testplatform::SetEnvironment("SDL_AUDIODRIVER", "dummy");
    EXPECT_STREQ(driver, "dummy");
    const unsigned long long before = Clock();
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The clock follows the wall clock: never ahead of it, and caught up within a few ticks.
    // The bounds are loose on purpose, so a busy machine does not make the test fail.
    const double rate = static_cast<double>(Clock() - before) / seconds;
    EXPECT_GT(rate, 48000.0 * 0.6);
    EXPECT_LT(rate, 48000.0 * 1.05);
}

TEST_F(ThreadTest, MainThreadChangesWhileTheMixerPlays) {
    Start(mix::OutputMode::Dummy);
    const std::string tone = folder.File("tone.wav");
    const std::string music = folder.File("music.ogg");
    WriteTone(tone, {.frequency = 440.0, .seconds = 0.2});
    WriteTone(music, {.frequency = 220.0, .seconds = 3.0, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS});
    mix::Sound* sample = nullptr;
    mix::Sound* stream = nullptr;
    ASSERT_EQ(system->createSound(tone.c_str(), mix::MODE_CREATECOMPRESSEDSAMPLE, &sample), mix::OK);
    ASSERT_EQ(system->createStream(music.c_str(), mix::MODE_CREATESTREAM, &stream), mix::OK);
    mix::ChannelGroup* groups[4] = {};
    for (auto*& group : groups) {
        system->createChannelGroup("", &group);
    }
    mix::Dsp* fft = nullptr;
    system->createDSPByType(mix::DSP_TYPE_FFT, &fft);
    groups[3]->addDSP(mix::DSP_HEAD, fft);
    mix::Channel* musicChannel = nullptr;
    system->playSound(stream, groups[3], false, &musicChannel);
    // A second stream that is converted from 44.1 kHz and pitched: the ring is read with
    // interpolation, and the streaming thread resamples.
    const std::string other = folder.File("other.wav");
    WriteTone(other, {.frequency = 330.0, .seconds = 0.7, .rate = 44100});
    mix::Sound* converted = nullptr;
    ASSERT_EQ(system->createStream(other.c_str(), mix::MODE_CREATESTREAM, &converted), mix::OK);
    mix::Channel* convertedChannel = nullptr;
    system->playSound(converted, groups[3], true, &convertedChannel);
    convertedChannel->setMode(mix::MODE_LOOP_NORMAL);
    convertedChannel->setPitch(1.25f);
    convertedChannel->setPaused(false);
    bool playing = false;
    for (int frame = 0; frame < 90; ++frame) {
        mix::ChannelGroup* group = groups[frame % 3];
        mix::Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(sample, group, true, &channel), mix::OK);
        channel->setVolume(0.3f);
        channel->setPitch(0.8f + 0.01f * (frame % 40));
        channel->setPaused(false);
        mix::Dsp* effect = nullptr;
        system->createDSPByType(frame % 2 == 0 ? mix::DSP_TYPE_ECHO : mix::DSP_TYPE_MULTIBAND_EQ, &effect);
        group->addDSP(mix::DSP_HEAD, effect);
        effect->setParameterFloat(1, 40.0f);
        group->setPaused(frame % 7 == 0);
        group->setVolume(0.5f + 0.1f * (frame % 5));
        unsigned long long clock = 0;
        group->getDSPClock(&clock, nullptr);
        group->setDelay(clock + 480, 0, false);
        void* data = nullptr;
        fft->getParameterData(mix::fft::SPECTRUMDATA, &data, nullptr);
        if (frame % 10 == 9) {
            group->removeDSP(effect);
            effect->release();
            group->stop();
        }
        if (frame == 45) {
            mix::Channel* again = nullptr;
            system->playSound(stream, groups[3], false, &again);  // restarts the stream
        }
        convertedChannel->setPitch(0.9f + 0.02f * (frame % 20));
        system->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    convertedChannel->isPlaying(&playing);
    EXPECT_TRUE(playing) << "a looping stream goes on";
    groups[3]->isPlaying(&playing);
    EXPECT_TRUE(playing);
    unsigned starved = 99;
    system->getStreamStarvation(&starved);
    EXPECT_EQ(starved, 0u);
    stream->release();
    groups[1]->release();
    system->update();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    system->update();
}

}  // namespace
}  // namespace mixtest
