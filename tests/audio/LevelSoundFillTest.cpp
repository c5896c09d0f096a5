// The fill into a layer's entry: queued with the layer for the last bar before it, none when the
// layer is queued in that bar already, one at a time, and on the beat grid to the sample.
#include <gtest/gtest.h>

#include "audio/MusicTestWorld.h"

namespace {

using musictest::MusicTest;

TEST(LevelSoundFillBeats, TheFillComesOneBarBeforeTheEntryOrNotAtAll) {
    // The beat counted n is beat n - 1 of its phrase (the Maestro's count).
    const struct {
        int lastBeat, entryOffset, phrase, expected;
    } rows[] = {
        {1, 0, 16, 12},    // first beat of a phrase: the fill in its last bar
        {12, 0, 16, 12},   // the beat before the last bar: still in time
        {13, 0, 16, -1},   // in the last bar: too late
        {16, 0, 16, -1},   // the phrase's last beat
        {17, 0, 16, 12},   // the next phrase's first beat
        {5, 2, 16, 14},    // an entry two beats into the phrase: its fill two beats into the last bar
        {5, 10, 16, 6},    // an entry later in this phrase
        {5, 7, 16, -1},    // three beats on: too close
        {1, 16, 16, 28},   // an entry a phrase later: the fill waits a phrase too
        {1, 0, 4, -1},     // a phrase of one bar leaves no bar before the entry
        {3, 0, 8, 4},
        {0, 0, 16, -1},    // the grid's first count: the entries fire at once
        {-1, 0, 16, -1},   // no beat counted yet
        {1, 0, 0, -1},     // a cue that never fires
        {1, -1, 16, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "beat " << row.lastBeat << ", entry " << row.entryOffset << "/" << row.phrase);
        EXPECT_EQ(LevelSound::FillBeatOffset(row.lastBeat, MusicSource::Cue{1, row.phrase, row.entryOffset}), row.expected);
    }
}

struct FillWorld : MusicTest {
    musictest::FakeStats* stats = nullptr;
    LevelSound* level = nullptr;
    int fillCuesAtOnce = 0;  // the most fill cues the Maestro held in any frame

    // Drums from the start, two layers on the first and second delivery, and the fill; 120 beats
    // a minute, so a beat is 30 frames and 24000 samples.
    void Build() {
        audiotest::WriteTone("Assets/loop.wav", 0.5);
        audiotest::WriteTone("Assets/fill.wav", 0.5);
        WriteWholeFile("Assets/drums.json", R"({"Sounds": ["Assets/loop.wav"], "Loop Count": -1, "TDO": [[0, 16, 0]]})");
        WriteWholeFile("Assets/bass.json", R"({"Sounds": ["Assets/loop.wav"], "Loop Count": -1, "TDO": [[1, 16, 0]]})");
        WriteWholeFile("Assets/keys.json", R"({"Sounds": ["Assets/loop.wav"], "Loop Count": -1, "TDO": [[2, 16, 0]]})");
        WriteWholeFile("Assets/fill.json", R"({"Fill": true, "Sounds": ["Assets/fill.wav"], "TDO": [[0, 16, 0]]})");
        level = Level(R"({"Tempo": 120, "Phrase Length": 16, "Music Sources": ["Assets/drums.json", "Assets/bass.json",
                          "Assets/keys.json", "Assets/fill.json"]})");
        stats = Add(Object("Object_LevelStats"), new musictest::FakeStats());
        level->Init();
    }
    MusicSource& Source(size_t index) { return *level->musicSources[index]; }
    // The phrase position of the last beat counted.
    int PhraseBeat() const { return ((tempo->beatCount - 1) % 16 + 16) % 16; }
    // A frame as the driver plays it: the frame, then its audio.
    void Step() {
        Frame(level);
        int fills = 0;
        for (const Maestro::Cue& cue : maestro->queue) fills += cue.source == &Source(3) ? 1 : 0;
        fillCuesAtOnce = std::max(fillCuesAtOnce, fills);
        Render(800);
    }
    void StepToBeat(int beatCount) {
        for (int guard = 0; tempo->beatCount < beatCount && guard < 100000; ++guard) Step();
    }
};

TEST_F(FillWorld, ALayerQueuedEarlyInAPhraseIsLedInByTheFillInItsLastBarOnTheGrid) {
    Build();
    StepToBeat(3);  // two beats into the first phrase
    ASSERT_TRUE(Source(0).ownGroup.IsPlaying()) << "the drums open the level";
    EXPECT_EQ(Source(3).cuesPlayed, 0) << "no fill into the opening";
    stats->progress = 2;  // both layers' deliveries at once: they enter a phrase apart
    struct Entry {
        size_t layer;
        int fillCount, entryCount;
        unsigned long long fillClock;
    };
    std::vector<Entry> seen;
    for (size_t layer : {size_t{1}, size_t{2}}) {
        SCOPED_TRACE(testing::Message() << "layer " << layer);
        const int fillsBefore = Source(3).cuesPlayed;
        Entry entry{layer, -1, -1, 0};
        for (int guard = 0; Source(layer).cuesPlayed == 0 && guard < 100000; ++guard) {
            Step();
            if (Source(3).cuesPlayed > fillsBefore && entry.fillCount < 0) {
                entry.fillCount = tempo->beatCount;
                entry.fillClock = Source(3).lastStartClock;
            }
        }
        entry.entryCount = tempo->beatCount;
        ASSERT_GE(entry.fillCount, 0) << "the layer entered without its fill";
        EXPECT_EQ(Source(3).cuesPlayed, fillsBefore + 1) << "one fill per entry";
        EXPECT_EQ((entry.fillCount - 1) % 16, 12) << "the fill starts the phrase's last bar";
        EXPECT_EQ((entry.entryCount - 1) % 16, 0) << "the layer enters on the next phrase";
        EXPECT_EQ(entry.entryCount - entry.fillCount, LevelSound::FillBeats);
        // On the drums' grid: they started on beat 1, so beat n is 24000 (n - 1) samples on; and
        // the fill ends where the layer begins.
        EXPECT_NEAR(static_cast<double>(entry.fillClock) - static_cast<double>(Source(0).lastStartClock),
                    24000.0 * (entry.fillCount - 1), 2.0);
        EXPECT_NEAR(static_cast<double>(Source(layer).lastStartClock) - static_cast<double>(entry.fillClock),
                    24000.0 * LevelSound::FillBeats, 2.0);
        seen.push_back(entry);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].entryCount - seen[0].entryCount, 16) << "a phrase apart";
    EXPECT_EQ(fillCuesAtOnce, 1) << "never two fills waiting at once";
    EXPECT_EQ(Source(3).currentEntry, 0);
}

struct FillLateWorld : FillWorld, testing::WithParamInterface<int> {};

TEST_P(FillLateWorld, ALayerQueuedInThePhrasesLastBarEntersWithoutAFill) {
    const int lastBeat = GetParam();
    Build();
    StepToBeat(lastBeat);
    ASSERT_EQ(tempo->beatCount, lastBeat);
    stats->progress = 1;
    for (int guard = 0; Source(1).cuesPlayed == 0 && guard < 100000; ++guard) Step();
    EXPECT_EQ(tempo->beatCount, 17) << "the layer still enters on the next phrase";
    EXPECT_EQ(Source(3).cuesPlayed, 0) << "no fill squeezed in or played after the entry";
    for (int i = 0; i < 16 * 30; ++i) Step();
    EXPECT_EQ(Source(3).cuesPlayed, 0) << "nor a phrase later";
}

// Queued after the last bar's first, second and last beat.
INSTANTIATE_TEST_SUITE_P(LastBar, FillLateWorld, testing::Values(13, 14, 16));

}  // namespace
