// The music components' inspector panels name their fields after their archetype keys.
#include <gtest/gtest.h>

#include <string>

#include "graphics/Sprite.h"
#include "music/BehaviorDance.h"
#include "music/BehaviorFigureEight.h"
#include "music/BehaviorJukeboxCD.h"
#include "music/BehaviorJukeboxScroll.h"
#include "music/BehaviorJukeboxTimeDisplay.h"
#include "music/BehaviorJukeboxTracklist.h"
#include "music/BehaviorMusicControl.h"
#include "music/IMusicPlayerControls.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "support/ScriptedInspectBackend.h"

namespace {

TEST(MusicInspect, PanelsShowEveryArchetypeKeyWithTheValueRead) {
    ExpectPanelShowsEveryKey<BehaviorFigureEight>(R"({"RadiusX": 40, "RadiusY": 90, "FreqX": 2.5, "FreqY": 5})");
    // Each type name gets its own pass, since the panel has to turn the stored kind back into the
    // same name that was read.
    for (const char* type : {"y", "x", "xy", "alternate"}) {
        ExpectPanelShowsEveryKey<BehaviorDance>(
            (std::string(R"({"type": ")") + type + R"(", "intensity": 0.05})").c_str());
    }
    ExpectPanelShowsEveryKey<BehaviorJukeboxCD>(
        R"({"TrackNumber": 3, "SlideDistance": -1500, "SlideSpeed": 250, "SlideOff": false, "SlideOn": false})");
    ExpectPanelShowsEveryKey<BehaviorJukeboxScroll>(R"({"Scale": 30, "Bound": 450})");
    for (const char* type : {"VolumeUp", "VolumeDown", "Skip", "Back", "Mute"}) {
        ExpectPanelShowsEveryKey<BehaviorMusicControl>((std::string(R"({"Type": ")") + type + R"("})").c_str());
    }
}

TEST(MusicInspect, SettingsAreEditableAndEverythingElseIsReadOnly) {
    ExpectOnlySettingsEditable<BehaviorJukeboxCD>(
        R"({"TrackNumber": 3, "SlideDistance": -1500, "SlideSpeed": 250, "SlideOff": false, "SlideOn": false})");
    // The JSON passed here lists the keys that count as settings; a panel field outside it has to
    // be read-only.
    ExpectOnlySettingsEditable<BehaviorJukeboxScroll>(R"({"Scale": 30, "Bound": 450})");
    ExpectOnlySettingsEditable<BehaviorMusicControl>(R"({"Type": "Skip"})");
    // Its tracks come from the audio source; everything on its panel is what it is playing.
    ExpectOnlySettingsEditable<BehaviorJukeboxTracklist>("{}");
    // An empty object means there are no settings, so nothing on the time display's panel may be
    // editable.
    ExpectOnlySettingsEditable<BehaviorJukeboxTimeDisplay>("{}");
}

TEST(MusicInspect, JukeboxCDEditsReachTheirMembers) {
    BehaviorJukeboxCD cd;
    ScriptedInspectBackend backend;
    // Edits are matched by panel label. The backend is never handed to Inspect; it takes effect by
    // existing while Inspect runs.
    backend.numberEdits = {{"TrackNumber", 4.0f}, {"SlideDistance", -900.0f}, {"SlideSpeed", 120.0f}};
    // These two labels differ from the members they set, slideOffDelayed and slideOnDelayed.
    backend.boolEdits = {{"SlideOff", false}, {"SlideOn", false}};
    cd.Inspect();
    EXPECT_EQ(cd.trackNumber, 4);
    EXPECT_FLOAT_EQ(cd.slideDistance, -900.0f);
    EXPECT_FLOAT_EQ(cd.slideSpeed, 120.0f);
    EXPECT_FALSE(cd.slideOffDelayed);
    EXPECT_FALSE(cd.slideOnDelayed);
    BehaviorJukeboxScroll scroll;
    // Replaces the CD's number edits, so the same backend can serve the second component.
    backend.numberEdits = {{"Scale", 35.0f}, {"Bound", 420.0f}};
    scroll.Inspect();
    EXPECT_FLOAT_EQ(scroll.scale, 35.0f);
    EXPECT_FLOAT_EQ(scroll.bound, 420.0f);
}

TEST(MusicInspect, AListEntryWithAnEditedBoundOfZeroOrLessIsHiddenAndNotClickable) {
    struct Case {
        float bound, y, alpha;
        bool clickable;
    };
    // With a bound of 400 the alpha fits 1 - |y| / bound, so y = 100 gives 0.75. That formula
    // would divide by zero for a bound of 0, and would give full alpha for -10 at y = 0, which is
    // why such bounds must hide the entry outright.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, false}, {0.0f, 100.0f, 0.0f, false}, {-10.0f, 0.0f, 0.0f, false},
        {400.0f, 0.0f, 1.0f, true}, {400.0f, 100.0f, 0.75f, true},
    };
    for (const Case& c : cases) {
        GameObject object;
        Transform transform;
        Sprite sprite;
        Collider collider;
        BehaviorJukeboxScroll scroll;
        // Links both directions by hand, as no manager or scene does it here: the scroll reaches
        // its siblings through its owner's component list.
        for (Component* component : std::initializer_list<Component*>{&transform, &sprite, &collider, &scroll}) {
            component->owner = &object;
            object.components.push_back(component);
        }
        transform.translation.y = c.y;
        // Marked as initialised so that Update goes straight to its work for the frame without
        // running Init.
        scroll.initialised = true;
        ScriptedInspectBackend backend;
        backend.numberEdits = {{"Bound", c.bound}};
        scroll.Inspect();
        scroll.Update(0.016f);
        EXPECT_FLOAT_EQ(sprite.alpha, c.alpha) << c.bound << " at " << c.y;
        EXPECT_EQ(collider.enabled, c.clickable) << c.bound << " at " << c.y;
    }
}

// Counts what a control asked of the music player.
struct CountingPlayer : IMusicPlayerControls {
    // Starts mid-range so that a step either way is visible: 0.6 after volume up, 0.4 after volume
    // down.
    float saved = 0.5f;
    int next = 0, previous = 0, mutes = 0;
    bool Next() override { return ++next, true; }
    bool Previous() override { return ++previous, true; }
    void ToggleMute() override { ++mutes; }
    float SavedVolume() const override { return saved; }
    void SetSavedVolume(float volume) override { saved = volume; }
};

TEST(MusicInspect, AnEditedControlTypeChangesWhatAClickDoesOnlyForAKnownName) {
    struct Case {
        const char* typed;
        const char* shownAfter;
        int next, previous, mutes;
        float saved;
    };
    const Case cases[] = {
        {"Skip", "Skip", 1, 0, 0, 0.5f},
        {"Back", "Back", 0, 1, 0, 0.5f},
        {"VolumeUp", "VolumeUp", 0, 0, 0, 0.6f},
        {"VolumeDown", "VolumeDown", 0, 0, 0, 0.4f},
        {"Mute", "Mute", 0, 0, 1, 0.5f},
        // Unknown or half-typed names leave the control as it was (volume down here).
        {"Skp", "VolumeDown", 0, 0, 0, 0.4f},
        {"", "VolumeDown", 0, 0, 0, 0.4f},
    };
    for (const Case& c : cases) {
        BehaviorMusicControl control;
        // Starting from volume down makes a rejected name recognisable: "Skp" must leave the
        // volume at 0.4 and all counters at 0. This differs from loading, where an unknown type
        // becomes mute.
        control.kind = BehaviorMusicControl::VolumeDown;
        {
            // The scope ends the scripted edit before the second Inspect, so that panel shows the
            // kind the control really stored and not the typed text.
            ScriptedInspectBackend backend;
            backend.textEdits = {{"Type", c.typed}};
            control.Inspect();
        }
        ScriptedInspectBackend backend;
        control.Inspect();
        EXPECT_EQ(backend.Find("Type")->value, c.shownAfter) << c.typed;
        CountingPlayer player;
        // Calls the action directly, so no button, scene or registered player is needed.
        control.Perform(player);
        EXPECT_EQ(player.next, c.next) << c.typed;
        EXPECT_EQ(player.previous, c.previous) << c.typed;
        EXPECT_EQ(player.mutes, c.mutes) << c.typed;
        EXPECT_FLOAT_EQ(player.saved, c.saved) << c.typed;
    }
}

TEST(MusicInspect, JukeboxPanelShowsWhatIsPlaying) {
    BehaviorJukeboxTracklist jukebox;
    jukebox.currentIndex = 2;
    jukebox.title = "Fly High";
    jukebox.paused = false;
    jukebox.length = 183000;
    jukebox.history = {0, 1};
    BehaviorJukeboxTimeDisplay display;
    // The position is in seconds and the length in milliseconds: 61 gives 01:01 and 183000 gives
    // 03:03.
    display.Show(61.0f, 183000);
    ScriptedInspectBackend backend;
    jukebox.Inspect();
    display.Inspect();
    // The history row shows how many entries there are, not the entries: {0, 1} reads as "2". The
    // length stays in raw milliseconds.
    const std::pair<const char*, std::string> expected[] = {
        {"Current Index", "2"}, {"Title", "Fly High"}, {"Paused", "false"},
        {"Length", "183000"},   {"History", "2"},      {"Text", "01:01 / 03:03"},
    };
    for (const auto& [label, value] : expected) {
        // Stops the test on a missing label, since the next line dereferences the result.
        ASSERT_NE(backend.Find(label), nullptr) << label;
        EXPECT_EQ(backend.Find(label)->value, value) << label;
    }
}

}  // namespace
