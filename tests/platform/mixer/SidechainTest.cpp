// A compressor keyed to another group's level: one bus ducks under another and comes back.
#include "MixerTestSupport.h"

namespace mixtest {
namespace {

class SidechainTest : public MixerTest {};

// Music tone level in dB against its level before the key, in stretches of the render.
struct DuckFigures {
    double during = 0.0;      // the key's second quarter-second
    double justAfter = 0.0;   // the first 60 ms after the key stops
    double longAfter = 0.0;   // a second and a half after it stops
    double keyDuring = 0.0;   // the key's own tone, unchanged by the duck
};

TEST_F(SidechainTest, AKeyedCompressorDucksUnderTheKeyAndRecoversAtItsRelease) {
    struct Case {
        const char* name;
        int compressorKey;  // SIDECHAIN parameter
        int sendKey;        // what the key group sends to
        double duckDb;      // expected level while the key plays
    };
    // Key: a centred mono 300 Hz tone of 0.5, peaks 0.354 (-9 dB). Threshold -30 dB, ratio 2:
    // 21 dB over, 10.5 dB down.
    const Case cases[] = {
        {"keyed", 0, 0, -10.5},
        {"the key sends elsewhere", 0, 1, 0.0},
        {"the key sends nowhere", 0, -1, 0.0},
        {"unkeyed: follows the quiet music itself", -1, 0, 0.0},
    };
    const std::string music = Tone("music.wav", {.frequency = 1000.0, .seconds = 4.0, .amplitude = 0.02, .channels = 2});
    const std::string key = Tone("key.wav", {.frequency = 300.0, .seconds = 0.5, .amplitude = 0.5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mix::ChannelGroup* musicGroup = Group();
        mix::ChannelGroup* keyGroup = Group();
        mix::Dsp* duck = Effect(mix::DSP_TYPE_COMPRESSOR, musicGroup);
        ASSERT_EQ(duck->setParameterFloat(mix::compressor::THRESHOLD, -30.0f), mix::OK);
        ASSERT_EQ(duck->setParameterFloat(mix::compressor::RATIO, 2.0f), mix::OK);
        ASSERT_EQ(duck->setParameterFloat(mix::compressor::ATTACK, 1.0f), mix::OK);
        ASSERT_EQ(duck->setParameterFloat(mix::compressor::RELEASE, 250.0f), mix::OK);
        ASSERT_EQ(duck->setParameterInt(mix::compressor::SIDECHAIN, c.compressorKey), mix::OK);
        ASSERT_EQ(keyGroup->setSidechainSend(c.sendKey), mix::OK);
        Play(Load(music), musicGroup);
        const Audio before = Render(kRate / 2);
        Play(Load(key), keyGroup);
        const Audio keyed = Render(kRate / 2);
        const Audio after = Render(kRate * 2);
        const double reference = ToneAmplitude(before.left, 4800, 24000, 1000.0);
        ASSERT_GT(reference, 0.01);
        DuckFigures f;
        f.during = Db(ToneAmplitude(keyed.left, 12000, 24000, 1000.0) / reference);
        f.justAfter = Db(ToneAmplitude(after.left, 0, 2880, 1000.0) / reference);
        f.longAfter = Db(ToneAmplitude(after.left, 72000, 84000, 1000.0) / reference);
        f.keyDuring = ToneAmplitude(keyed.left, 12000, 24000, 300.0);
        EXPECT_NEAR(f.during, c.duckDb, 1.0);
        if (c.duckDb < 0.0) {
            EXPECT_LT(f.justAfter, -3.0) << "the release takes its time";
        } else {
            EXPECT_NEAR(f.justAfter, 0.0, 0.3);
        }
        EXPECT_NEAR(f.longAfter, 0.0, 0.5) << "back to the music's own level";
        EXPECT_NEAR(f.keyDuring, 0.5 * std::cos(std::numbers::pi / 4.0), 0.01) << "the key itself is untouched";
        musicGroup->stop();
        keyGroup->stop();
        Render(1024);
        musicGroup->release();
        keyGroup->release();
        duck->release();
    }
}

TEST_F(SidechainTest, KeysOutsideTheRangeAreRefusedAndTheSendReadsBack) {
    mix::ChannelGroup* group = Group();
    int key = 7;
    ASSERT_EQ(group->getSidechainSend(&key), mix::OK);
    EXPECT_EQ(key, -1) << "sends nowhere at first";
    for (const int bad : {-2, mix::SIDECHAIN_KEYS}) {
        EXPECT_EQ(group->setSidechainSend(bad), mix::ERR_INVALID_PARAM) << bad;
    }
    ASSERT_EQ(group->setSidechainSend(mix::SIDECHAIN_KEYS - 1), mix::OK);
    ASSERT_EQ(group->getSidechainSend(&key), mix::OK);
    EXPECT_EQ(key, mix::SIDECHAIN_KEYS - 1);
    EXPECT_EQ(group->getSidechainSend(nullptr), mix::ERR_INVALID_PARAM);
    mix::Dsp* compressor = Effect(mix::DSP_TYPE_COMPRESSOR, nullptr);
    int chosen = 5;
    ASSERT_EQ(compressor->getParameterInt(mix::compressor::SIDECHAIN, &chosen), mix::OK);
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(compressor->setParameterInt(mix::compressor::SIDECHAIN, mix::SIDECHAIN_KEYS), mix::ERR_INVALID_PARAM);
    group->release();
    EXPECT_EQ(group->setSidechainSend(0), mix::ERR_INVALID_HANDLE) << "a released group";
}

}  // namespace
}  // namespace mixtest
