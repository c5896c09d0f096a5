// A stopped channel fades out over the next blocks. Whatever lets go of its sound in the
// meantime (a release, a stream played again) must leave the fade reading intact samples: a
// level that stops its sounds and unloads in the next frame depends on it.
#include "MixerTestSupport.h"

namespace mixtest {
namespace {

enum class Drop { None, ReleaseParent, ReleaseStream, PlayStreamAgain };

class FadingReleaseTest : public MixerTest {
protected:
    // Plays a cued variant or a stream in a group, stops the group once it is heard, lets go
    // of the sound the given way between the block that starts the fade and the next, and
    // returns everything rendered from the stop on.
    Audio FadeAfter(Drop drop, bool stream, const std::string& name) {
        const std::string path = WriteCued(folder, name, {4000, 4000}, {0, 4000});
        mix::Sound* sound = Load(path, stream);
        if (sound == nullptr) return {};
        mix::Sound* played = sound;
        if (!stream) {
            EXPECT_EQ(sound->getSubSound(0, &played), mix::OK);
        }
        mix::ChannelGroup* group = Group();
        mix::Channel* channel = Play(played, group);
        EXPECT_NE(channel, nullptr);
        EXPECT_EQ(channel->setPitch(0.75f), mix::OK);  // the resampling path, as the game's variants play
        Render(512);
        EXPECT_EQ(group->stop(), mix::OK);
        if (drop == Drop::ReleaseParent || drop == Drop::ReleaseStream) {
            EXPECT_EQ(sound->release(), mix::OK);
        } else if (drop == Drop::PlayStreamAgain) {
            Play(sound, group, true);  // paused: only the old playing is heard
        }
        Audio after = Render(64);  // the mixer takes the stop and starts the fade
        EXPECT_EQ(system->update(), mix::OK);
        // Memory let go of too early is likely to be handed out again here.
        std::vector<std::vector<float>> reuse;
        for (int i = 0; i < 16; ++i) reuse.emplace_back(4000, 9.0f);
        after.Append(Render(448));
        EXPECT_EQ(system->update(), mix::OK);
        return after;
    }
};

TEST_F(FadingReleaseTest, AFadeGoesOnFromIntactSamplesWhenItsSoundIsLetGoMidway) {
    struct Case {
        const char* what;
        Drop drop;
        bool stream;
    };
    const Case cases[] = {
        {"a cued variant whose parent is released after its group stopped", Drop::ReleaseParent, false},
        {"a stream released after its group stopped", Drop::ReleaseStream, true},
        {"a stream played again while its last playing fades", Drop::PlayStreamAgain, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Audio expected = FadeAfter(Drop::None, c.stream, "kept" + std::to_string(n) + ".wav");
        const Audio got = FadeAfter(c.drop, c.stream, "dropped" + std::to_string(n) + ".wav");
        ++n;
        ASSERT_EQ(got.Frames(), expected.Frames());
        ASSERT_GT(Peak(expected.left, 0, 64), 0.05) << "the fade starts from the sound";
        EXPECT_LT(Peak(expected.left, 256, expected.Frames()), 1e-6) << "and ends within its ramp";
        for (int i = 0; i < got.Frames(); ++i) {
            ASSERT_EQ(got.left[static_cast<size_t>(i)], expected.left[static_cast<size_t>(i)]) << "frame " << i;
            ASSERT_EQ(got.right[static_cast<size_t>(i)], expected.right[static_cast<size_t>(i)]) << "frame " << i;
        }
        int playing = -1;
        EXPECT_EQ(system->getChannelsPlaying(&playing), mix::OK);
        EXPECT_EQ(playing, c.drop == Drop::PlayStreamAgain ? 1 : 0) << "only the paused new playing is left";
    }
}

}  // namespace
}  // namespace mixtest
