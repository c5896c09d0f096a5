// The music player's tracks, wrapping, mute and the missing manifest.
#include <gtest/gtest.h>

#include "audio/MusicTestWorld.h"
#include "music/BehaviorMusicPlayer.h"

namespace {

using musictest::MusicTest;

struct MusicPlayerTest : MusicTest {
    BehaviorMusicPlayer* player = nullptr;
    LevelSound* level = nullptr;
    // Builds one object holding a LevelSound and the player. The manifest always goes to the same
    // path, so a test gets a missing file by naming another path in its keys.
    void Make(const char* manifest, const char* keys) {
        WriteWholeFile("Assets/manifest.json", manifest);
        // The second letter picks the tempo: "One" has an 'n' and gets 100, "Two" and "Three" get
        // 140.
        for (const char* track : {"One", "Two", "Three"})
            WriteWholeFile(BehaviorMusicPlayer::TrackPath(track),
                           std::string(R"({"LevelSound": {"Tempo": )") + (track[1] == 'n' ? "100" : "140") + "}}");
        GameObject* object = Object("MusicPlayer");
        level = Add(object, new LevelSound());
        player = Add(object, new BehaviorMusicPlayer());
        JsonDocument own = ParseJson(keys);
        // The keys are read before Init, and the player starts last because its first track
        // changes the LevelSound next to it.
        player->Read(own);
        level->Init();
        player->Init();
    }
};

// The number 5 is dropped from the manifest, leaving three tracks, so track 7 becomes 7 % 3 = 1,
// which is "Two" at tempo 140.
TEST_F(MusicPlayerTest, NextAndPreviousWrapAndTrackIsTakenModuloTheCount) {
    Make(R"({"MusicManifest": ["One", "Two", 5, "Three"]})", R"({"MusicManifest": "Assets/manifest.json", "Track": 7})");
    ASSERT_EQ(player->trackNames.size(), 3u);
    EXPECT_EQ(player->currentIndex, 1);
    EXPECT_FLOAT_EQ(level->tempo, 140.0f);
    const struct {
        bool next;
        int index;
    } steps[] = {{true, 2}, {true, 0}, {false, 2}, {false, 1}};
    // From index 1 the steps cross the end in both directions: 2, 0, back to 2, then 1.
    for (const auto& step : steps) {
        step.next ? player->Next() : player->Previous();
        EXPECT_EQ(player->currentIndex, step.index);
    }
    EXPECT_FLOAT_EQ(tempo->tempo, 140.0f);
}

TEST_F(MusicPlayerTest, PressingMTwiceRestoresTheVolume) {
    Make(R"({"MusicManifest": ["One"]})", R"({"MusicManifest": "Assets/manifest.json"})");
    // A volume other than full shows that unmuting brings back the earlier value and not a fixed
    // one.
    level->group.SetVolume(0.6f);
    player->OnKey(BehaviorMusicPlayer::keyM, 0);
    EXPECT_FLOAT_EQ(level->group.GetVolume(), 0.0f);
    player->OnKey(BehaviorMusicPlayer::keyM, 0);
    EXPECT_FLOAT_EQ(level->group.GetVolume(), 0.6f);
}

TEST_F(MusicPlayerTest, AnEmptyOrMissingManifestPlaysNothingWithOneLine) {
    const struct {
        const char* name;
        const char* manifest;
        const char* keys;
        const char* expected;
    } rows[] = {
        {"no strings", R"({"MusicManifest": [1, {}, "../up"]})", R"({"MusicManifest": "Assets/manifest.json"})", "names no tracks"},
        {"missing file", "{}", R"({"MusicManifest": "Assets/gone.json"})", "Failed to read music manifest Assets/gone.json. Failed to open file."},
        {"no manifest", "{}", "{}", "No music manifest"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Capturing starts before Make so that messages from Init are included. The newline count
        // below then covers the later calls too, which must add no line of their own.
        TraceCapture trace;
        Make(row.manifest, row.keys);
        EXPECT_TRUE(player->trackNames.empty());
        EXPECT_FALSE(player->Next());
        EXPECT_FALSE(player->PlayTrack(3));
        EXPECT_EQ(level->musicSources.size(), 0u);
        const std::string text = trace.Text();
        EXPECT_NE(text.find(row.expected), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

}  // namespace
