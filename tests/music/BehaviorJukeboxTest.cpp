// The jukebox's track list (next, previous, loop, shuffle, broken tracks, titles), its timer,
// CDs and scrolling list, on a small scene without a mixer: every track's length is 0 unless a
// test sets it.
#include <GLFW/glfw3.h>

#include <algorithm>

#include "engine/RandomSource.h"
#include "music/BehaviorJukeboxCD.h"
#include "music/BehaviorJukeboxScroll.h"
#include "music/BehaviorJukeboxTimeDisplay.h"
#include "music/BehaviorJukeboxTracklist.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "graphics/Sprite.h"
#include "ui/BehaviorUI.h"
#include "ui/BehaviorUIText.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

// Drives a jukebox scene through its track list and checks what the other objects make of it.
// SetUp writes the documents and the scene before Start loads them, runs one frame and unpauses
// the list. The tests then call the list directly, or go through the input, and read the results
// from the texts, CDs and entries. A track of length 0 is skipped at the next update, so a test
// that runs frames and needs its track to stay sets the length after starting it.
class JukeboxTest : public UiWorld {
protected:
    BehaviorJukeboxTracklist* list = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        dt = 1.0f / 30.0f;
        camera.scale = 1.5f;
        WriteDocument("Jukebox", R"({"Name": "Jukebox", "AudioSource": {"Stream": true, "Sounds": ["Music/Zero.ogg",
            "Music/One.ogg", "Music/Two.ogg", "Music/Fly_High.ogg", "Music/Cheapskate_(Tamberloo_Remix).ogg"]},
            "BehaviorJukeboxTracklist": {}})");
        WriteDocument("SongTitleText", R"({"Name": "SongTitleText", "Sprite": {}, "BehaviorUIText": {}})");
        WriteDocument("ArtistText", R"({"Name": "ArtistText", "Sprite": {}, "BehaviorUIText": {}})");
        WriteDocument("TimerText", R"({"Name": "TimerText", "Sprite": {}, "BehaviorJukeboxTimeDisplay": {}})");
        WriteDocument("CD0", R"({"Name": "CD0", "Transform": {}, "BehaviorUI": {}, "BehaviorJukeboxCD": {"TrackNumber": 0}})");
        WriteDocument("CD3", R"({"Name": "CD3", "Transform": {}, "BehaviorUI": {},
            "BehaviorJukeboxCD": {"TrackNumber": 3, "SlideOn": false}})");
        std::vector<std::string> names = {"Jukebox", "SongTitleText", "ArtistText", "TimerText", "CD0", "CD3"};
        // Four entries 200 apart, at y = 300, 100, -100 and -300, so they lie evenly about the
        // middle and the scroll test can work out both limits.
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Entry" + std::to_string(i);
            WriteDocument(name, "{\"Name\": \"" + name + "\", \"Transform\": {\"Translation\": [0, " +
                                    std::to_string(300 - 200 * i) + ", 0]}, \"BehaviorUI\": {}, \"Sprite\": {}, "
                                    "\"Collider\": {\"Collider Type\": 3, \"Width\": 100, \"Height\": 50}, "
                                    "\"BehaviorJukeboxScroll\": {\"Scale\": 20, \"Bound\": 500}}");
            names.push_back(name);
        }
        WriteScene("Scene_Jukebox", names);
        Start("Scene_Jukebox");
        Frame();  // its first update starts the current track, paused
        list = Find("Scene_Jukebox", "Jukebox")->Get<BehaviorJukeboxTracklist>();
        // NextTrack does nothing while the list is paused, so without this the tests that step
        // forwards would stay on track 0.
        list->paused = false;
    }
    std::string Text(const char* object) { return Find("Scene_Jukebox", object)->Get<BehaviorUIText>()->text; }
    void Nexts(int n) {
        for (int i = 0; i < n; ++i) list->NextTrack();
    }
};

// The title is the file name without its folder, with one final ".ogg" removed and underscores
// turned into spaces. The fourth case has the extension in its folder and twice in its name, so
// only the last one may go; the fifth has none to remove.
TEST_F(JukeboxTest, TitlesAndArtistsComeFromTheFileNames) {
    const struct {
        const char* path;
        const char* title;
        const char* artist;
    } cases[] = {
        {"Assets/Audio/Jukebox/Fly_High.ogg", "Fly High", "Zindle & Tamberloo"},
        {"Assets/Audio/Jukebox/Cheapskate_(Tamberloo_Remix).ogg", "Cheapskate (Tamberloo Remix)", "Quillane"},
        {"Parcel_Post.ogg", "Parcel Post", "Tamberloo"},
        {"a.ogg/Last_Drop.ogg.ogg", "Last Drop.ogg", "Tamberloo"},
        {"Music/Plain", "Plain", "Tamberloo"},
    };
    for (const auto& c : cases) {
        const std::string title = BehaviorJukeboxTracklist::TitleFromPath(c.path);
        EXPECT_EQ(title, c.title) << c.path;
        EXPECT_EQ(BehaviorJukeboxTracklist::ArtistOf(title), c.artist) << c.path;
    }
    // No frame runs between this call and the checks, so PlayTrack itself has to set both texts.
    list->PlayTrack(3);
    EXPECT_EQ(Text("SongTitleText"), "Fly High");
    EXPECT_EQ(Text("ArtistText"), "Zindle & Tamberloo");
}

// Elapsed time is in seconds and length in milliseconds. Both are cut down to whole seconds, not
// rounded: 59.99 s gives 00:59 and 60999 ms gives 01:00. Minutes do not roll over into hours, so
// 3600 s reads 60:00.
TEST_F(JukeboxTest, TheTimerShowsMinutesAndSecondsOfElapsedAndLength) {
    const struct {
        float elapsed;
        unsigned length;
        const char* text;
    } cases[] = {{125.0f, 187000, "02:05 / 03:07"}, {0.0f, 0, "00:00 / 00:00"}, {59.99f, 60999, "00:59 / 01:00"},
                 {3600.0f, 5999000, "60:00 / 99:59"}};
    for (const auto& c : cases) EXPECT_EQ(BehaviorJukeboxTimeDisplay::Format(c.elapsed, c.length), c.text);
    // The length also keeps the track from being skipped in the frame below; that frame's 1/30 s
    // cannot change the shown 02:05.
    list->length = 187000;
    list->elapsed = 125.0f;
    Frame();
    EXPECT_EQ(Find("Scene_Jukebox", "TimerText")->Get<Sprite>()->text, "02:05 / 03:07");
}

TEST_F(JukeboxTest, PreviousWalksBackThroughTheLastFifteenTracks) {
    // Right after opening, previous restarts the current track.
    const int started = list->tracksStarted;
    list->PreviousTrack();
    EXPECT_EQ(list->currentIndex, 0);
    EXPECT_EQ(list->tracksStarted, started + 1);

    Nexts(3);
    ASSERT_EQ(list->currentIndex, 3);
    // The three steps forward left 0, 1 and 2 in the history. They come back newest first, and the
    // fourth call finds it empty and restarts track 0. Going back must not add to the history, or
    // the calls would swing between two tracks.
    for (int expected : {2, 1, 0, 0}) {
        list->PreviousTrack();
        EXPECT_EQ(list->currentIndex, expected);
    }

    Nexts(20);  // tracks 1..4, 0.. : the current one is 20 mod 5 = 0
    EXPECT_EQ(list->currentIndex, 0);
    // Twenty steps leave twenty tracks behind, but only the newest 15 are kept, so the oldest one
    // left is number 5 of the run, track 5 % 5 = 0.
    EXPECT_EQ(list->history.size(), 15u);
    for (int back = 1; back <= 15; ++back) {
        list->PreviousTrack();
        EXPECT_EQ(list->currentIndex, (20 - back) % 5) << back;
    }
    list->PreviousTrack();
    EXPECT_EQ(list->currentIndex, 5 % 5) << "the oldest kept, now restarted";
    EXPECT_TRUE(list->history.empty());
}

TEST_F(JukeboxTest, NextDoesNothingWhilePausedButPreviousStillWorks) {
    Nexts(2);
    list->paused = true;
    list->NextTrack();
    EXPECT_EQ(list->currentIndex, 2);
    list->PreviousTrack();
    EXPECT_EQ(list->currentIndex, 1);
}

// The first bag also holds track 0, although it is the current track when shuffle is switched on.
// Sorting removes the random order, so each group of five has to contain every track exactly once.
TEST_F(JukeboxTest, ShuffleDrawsEveryTrackOnceBeforeAnyRepeats) {
    list->FlipShuffle();
    for (int bag = 0; bag < 3; ++bag) {
        std::vector<int> played;
        for (int i = 0; i < 5; ++i) {
            list->NextTrack();
            played.push_back(list->currentIndex);
        }
        std::sort(played.begin(), played.end());
        EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4})) << "bag " << bag;
    }
}

// The shuffle draws from its own seeded source, so a seeded bag repeats its order.
TEST_F(JukeboxTest, ASeededShuffleRepeatsItsOrder) {
    list->FlipShuffle();
    const auto bagOrder = [&](unsigned seed) {
        RandomSource::For(RandomSource::Purpose::Shuffle).Seed(seed);
        list->RefillShuffleBag();
        return list->shuffleBag;
    };
    const std::vector<int> first = bagOrder(11u);
    EXPECT_EQ(bagOrder(11u), first);
    bool anotherOrder = false;
    for (unsigned seed = 12u; seed < 20u && !anotherOrder; ++seed) anotherOrder = bagOrder(seed) != first;
    EXPECT_TRUE(anotherOrder);
}

TEST_F(JukeboxTest, LoopReplaysATrackThatEndsAndNextStillMovesOn) {
    list->PlayTrack(2);
    list->FlipLoop();
    list->length = 50;  // as if the mixer knew it
    const int started = list->tracksStarted;
    for (int i = 0; i < 2; ++i) Frame();  // 0.067 s > 0.05 s
    EXPECT_EQ(list->currentIndex, 2);
    EXPECT_EQ(list->tracksStarted, started + 1);
    EXPECT_LT(list->elapsed, 0.05f);
    list->length = 50;
    list->NextTrack();
    EXPECT_EQ(list->currentIndex, 3 % list->TrackCount()) << "the skip moves on with loop on";
    EXPECT_EQ(list->tracksStarted, started + 2);
    EXPECT_TRUE(list->loop);
}

// If loop were obeyed for a track without a length, the list would restart it for ever. Instead
// each frame moves on by one track.
TEST_F(JukeboxTest, ABrokenTrackMovesOnEvenWithLoopOnAndIsTracedOnce) {
    // No mixer: every length is 0, as for a missing file.
    TraceCapture capture;
    list->FlipLoop();
    Frame();
    EXPECT_EQ(list->currentIndex, 1);
    Frame();
    EXPECT_EQ(list->currentIndex, 2);
    // From track 2, six frames pass through 3, 4, 0, 1 and 2 to 3, so track 0 is left a second
    // time and could be traced again.
    for (int i = 0; i < 6; ++i) Frame();  // round the list once more
    const std::string trace = capture.Text();
    EXPECT_NE(trace.find("Track 0 has no length; moving on"), std::string::npos);
    // The first and the last match are at the same position only if the line occurs once.
    EXPECT_EQ(trace.find("Track 0 has no length"), trace.rfind("Track 0 has no length")) << "one line per track";
}

TEST_F(JukeboxTest, KeysDriveItSpaceAsksForThePlayToggle) {
    EventLog log;
    events->AddListener(EventJukeboxPlayToggle, &log);
    const struct {
        int key;
        int index;
        int toggles;
    } steps[] = {{GLFW_KEY_RIGHT, 1, 0}, {GLFW_KEY_RIGHT, 2, 0}, {GLFW_KEY_LEFT, 1, 0}, {GLFW_KEY_SPACE, 1, 1}};
    for (const auto& step : steps) {
        list->length = 100000;
        input->OnKeyAction(step.key, GLFW_PRESS);
        // The release must not act as a second press: each pair moves the index by one at most.
        // Space leaves the index alone and only sends the event.
        input->OnKeyAction(step.key, GLFW_RELEASE);
        EXPECT_EQ(list->currentIndex, step.index) << step.key;
        EXPECT_EQ(log.Count(EventJukeboxPlayToggle), step.toggles) << step.key;
    }
}

TEST_F(JukeboxTest, TheCurrentTracksCDComesInAndSpinsTheOthersGoAway) {
    auto* cd0 = Find("Scene_Jukebox", "CD0")->Get<BehaviorJukeboxCD>();
    auto* cd3 = Find("Scene_Jukebox", "CD3")->Get<BehaviorJukeboxCD>();
    EXPECT_FLOAT_EQ(cd0->Offset(), 0.0f);
    EXPECT_FLOAT_EQ(cd3->Offset(), -2000.0f);
    list->length = 100000;
    for (int i = 0; i < 12; ++i) Frame();  // 0.4 s of play: 5 rad/s reached after 1/3 s
    EXPECT_FLOAT_EQ(cd0->spinSpeed, -5.0f);
    EXPECT_LT(Find("Scene_Jukebox", "CD0")->Get<Transform>()->rotation, 0.0f);

    list->PlayTrack(3);
    // Set after PlayTrack, because with a length of 0 the next frame would move on to another
    // track and CD 3 would no longer be the current one.
    list->length = 100000;
    EXPECT_FLOAT_EQ(cd3->Offset(), 0.0f) << "\"SlideOn\" false: at once";
    EXPECT_FLOAT_EQ(cd0->Offset(), 0.0f) << "the slide off waits for the next update";
    EXPECT_TRUE(cd0->slideOffPending);
    Frame();
    EXPECT_FLOAT_EQ(cd0->Offset(), -2000.0f);
    EXPECT_FALSE(cd0->spinning);

    // Paused, the spinning CD runs down to rest and stays there.
    list->paused = true;
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_FLOAT_EQ(cd3->spinSpeed, 0.0f);
}

TEST_F(JukeboxTest, TheWheelScrollsTheListWithinItsEndsAndFadesTheFarEntries) {
    auto offset = [&](int i) {
        return Find("Scene_Jukebox", "Entry" + std::to_string(i))->Get<BehaviorUI>()->offsetY;
    };
    auto entry = [&](int i) { return Find("Scene_Jukebox", "Entry" + std::to_string(i)); };
    Frame();
    // Entry 3 at -300 is inside the bound less the margin; none is faded out completely.
    EXPECT_TRUE(entry(3)->Get<Collider>()->enabled);
    // The alpha falls evenly from the middle to the bound: 1 - 300 / 500 = 0.4, and 0 at 500.
    EXPECT_NEAR(entry(3)->Get<Sprite>()->alpha, 0.4f, 1e-4f);
    // Down on the wheel (negative y) moves the list up by 20 per step, every entry once.
    // One step of the wheel down (negative) moves every entry up by 20 once. The anchoring
    // places them a frame later, so each step is followed by a frame without one.
    auto wheel = [&](double steps) {
        input->scrollY = steps;
        Frame();
        // Four entries see the same wheel value, but it may count only once, and it must be gone
        // before the second frame or the list would scroll again.
        EXPECT_EQ(input->scrollY, 0.0) << "used up by the list";
        Frame();
    };
    wheel(-5.0);
    EXPECT_FLOAT_EQ(offset(0), 100.0f);
    EXPECT_FLOAT_EQ(offset(3), 100.0f);
    EXPECT_TRUE(entry(0)->Get<Collider>()->enabled) << "at 400, inside 500 - 75";
    wheel(-5.0);
    EXPECT_FLOAT_EQ(offset(3), 200.0f);
    EXPECT_FALSE(entry(0)->Get<Collider>()->enabled) << "at 500";
    EXPECT_FLOAT_EQ(entry(0)->Get<Sprite>()->alpha, 0.0f);
    // The lowest entry may rise no higher than the highest entry started.
    wheel(-40.0);
    // A step that would pass the limit is dropped whole, not shortened: stopping at the limit
    // would give an offset of 600 (-300 + 600 = 300), but it stays at 200.
    EXPECT_FLOAT_EQ(offset(3), 200.0f) << "-100 + 800 is past 300";
    // Up on the wheel moves the list down, not below where the lowest entry started.
    wheel(5.0);
    wheel(5.0);
    EXPECT_FLOAT_EQ(offset(3), 0.0f);
    wheel(1.0);
    // One more step would give an offset of -20, below the start, so it is dropped too.
    EXPECT_FLOAT_EQ(offset(3), 0.0f);
    EXPECT_TRUE(entry(0)->Get<Collider>()->enabled);
}

// The entries find the list's lowest entry by id each frame: when it is destroyed, the others
// stop scrolling rather than read it, and go on fading.
TEST_F(JukeboxTest, AListWhoseLowestEntryIsDestroyedNoLongerScrolls) {
    GameObject* lowest = Find("Scene_Jukebox", "Entry3");
    GameObject* top = Find("Scene_Jukebox", "Entry0");
    ASSERT_TRUE(lowest && top);
    Frame();
    lowest->destroyed = true;
    for (int i = 0; i < 3; ++i) Frame();  // purged and freed
    EXPECT_EQ(Find("Scene_Jukebox", "Entry3"), nullptr);
    input->scrollY = -5.0;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(top->Get<BehaviorUI>()->offsetY, 0.0f);
    EXPECT_TRUE(top->Get<Collider>()->enabled);
}

}  // namespace
