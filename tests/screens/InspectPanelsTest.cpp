// The menu screens' inspector panels: settings under their archetype keys, run-time state and
// the settings used only at Init read-only, and edits that reach the live component.
#include <gtest/gtest.h>

#include <string>

#include "screens/BehaviorCreditsExit.h"
#include "screens/BehaviorCreditsScroll.h"
#include "screens/BehaviorLevelSelectBestTime.h"
#include "screens/BehaviorLevelSelectCassette.h"
#include "screens/BehaviorLevelSelectGoalTime.h"
#include "screens/BehaviorLevelSelectStars.h"
#include "screens/BehaviorLevelSelectTransition.h"
#include "screens/BehaviorLevelStartTransition.h"
#include "screens/BehaviorParDisplay.h"
#include "screens/BehaviorResultsScreenStars.h"
#include "screens/BehaviorResultsStarIcon.h"
#include "screens/BehaviorSecretLevels.h"
#include "screens/BehaviorSplash.h"
#include "screens/BehaviorWinDisplay.h"
#include "support/PanelCase.h"

namespace {

TEST(ScreensInspect, PanelsShowEveryArchetypeKeyAndKeepRunTimeStateReadOnly) {
    // Each row holds the settings as JSON, the labels that can be edited, the labels that are
    // read-only, and the check for one component type. A setting may sit in either list: the
    // results screen's Timing can be edited, while its Spacing is read-only. A label added to a
    // panel, or moved from one kind to the other, needs its row changed too.
    const PanelCase cases[] = {
        {R"({})", {}, {"Exit Keys"}, ExpectPanel<BehaviorCreditsExit>},
        {R"({"IsLast": true})", {"IsLast"}, {"Base Speed", "Speed", "End Delay"}, ExpectPanel<BehaviorCreditsScroll>},
        {R"({"LevelSceneName": "Scene_LevelTwo"})", {}, {"LevelSceneName", "Text"},
         ExpectPanel<BehaviorLevelSelectBestTime>},
        {R"({"LevelSceneName": "Scene_LevelOne", "SlideDistance": 1500, "SlideSpeed": 250, "SlideOff": false,)"
         R"( "SlideOn": false})",
         {"LevelSceneName", "SlideDistance", "SlideSpeed", "SlideOff", "SlideOn"},
         {"Home", "Position", "Sliding Off", "Sliding On", "Negative"},
         ExpectPanel<BehaviorLevelSelectCassette>},
        {R"({"LevelSceneName": "Scene_LevelThree"})", {}, {"LevelSceneName", "Text"},
         ExpectPanel<BehaviorLevelSelectGoalTime>},
        {R"({"Spacing": 120, "Timing": 0.5, "LevelSceneName": "Scene_Tutorial"})", {},
         {"Spacing", "Timing", "LevelSceneName", "Rating", "Ticks Sent", "Tick Base"},
         ExpectPanel<BehaviorLevelSelectStars>},
        {R"({"Distance": 2000, "Speed": 450})", {"Distance", "Speed"}, {"Active", "Offset", "Start", "Scene Name"},
         ExpectPanel<BehaviorLevelSelectTransition>},
        {R"({"Distance": 2200, "Speed": 500, "Delay": 0.75})", {"Distance", "Speed", "Delay"},
         {"Offset", "Start", "Finished"},
         ExpectPanel<BehaviorLevelStartTransition>},
        {R"({"UseFullStars": true})", {}, {"UseFullStars", "Time", "Text"}, ExpectPanel<BehaviorParDisplay>},
        {R"({"Spacing": 175, "Timing": 0.4})", {"Timing"},
         {"Spacing", "Earned", "Rating", "Next Tick Id", "Tick Countdown"},
         ExpectPanel<BehaviorResultsScreenStars>},
        {R"({"ScaleIntensity": 1.5, "ScaleDecayRate": 2.25})", {"ScaleIntensity", "ScaleDecayRate"},
         {"Tick Ids", "Base Scale", "Deliver Sound", "Cheer Sound", "Chimes", "Cheered", "Last Pitch"},
         ExpectPanel<BehaviorResultsStarIcon>},
        {R"({})", {}, {"Keys"}, ExpectPanel<BehaviorSecretLevels>},
        {R"({"TimeToFinish": 3.5})", {"TimeToFinish"}, {"Stage", "Stage Timer"}, ExpectPanel<BehaviorSplash>},
        {R"({})", {}, {"Time", "Text"}, ExpectPanel<BehaviorWinDisplay>},
    };
    // The check is a function template instance, so one loop serves component types that share no
    // row type of their own. The JSON in the trace tells which row failed.
    for (const PanelCase& row : cases) {
        SCOPED_TRACE(row.json);
        row.expect(row);
    }
}

// A cassette given another level goes where that level's cassette belongs, not sliding.
TEST(ScreensInspect, AnEditedCassetteLevelMovesItAsSetLevelDoes) {
    struct Case {
        const char* level;
        float position;
    };
    // Scene_Tutorial is the level shown at the start, so its cassette rests at 0. Others rest one
    // slide distance away, at the default -2000, and so does a level name that belongs to no known
    // scene.
    const Case cases[] = {{"Scene_Tutorial", 0.0f}, {"Scene_LevelTwo", -2000.0f}, {"Scene_Elsewhere", -2000.0f}};
    for (const Case& c : cases) {
        BehaviorLevelSelectCassette cassette;
        cassette.levelSceneName = "Scene_LevelOne";
        cassette.Init();
        // Set by hand to put the cassette in mid-slide; without it the last check would pass even
        // if the edit left the flag alone.
        cassette.slidingOn = true;
        // Inspect() takes no argument, so the cassette meets this backend only through what its
        // constructor sets up. It must exist before Inspect() is called and live until the call
        // returns.
        ScriptedInspectBackend backend;
        backend.textEdits = {{"LevelSceneName", c.level}};
        cassette.Inspect();
        // The new name alone is not enough: the position and the sliding flag must follow in the
        // same Inspect() call, as no Update() runs here.
        EXPECT_EQ(cassette.levelSceneName, c.level);
        EXPECT_FLOAT_EQ(cassette.Position(), c.position) << c.level;
        EXPECT_FALSE(cassette.slidingOn) << c.level;
    }
}

// The slide must run towards the side of the distance whichever sign was typed, or a cassette
// would slide away for ever.
TEST(ScreensInspect, CassetteSpeedFollowsTheSignOfTheDistance) {
    struct Case {
        const char* label;
        float value;
        float distance, speed;
        bool negative;
    };
    // Editing the distance to 1500 turns the speed from -400 to 400 and clears negative. Editing
    // the speed to 300 while the distance is -2000 stores -300. The -250 row stays -250, which
    // shows that the sign is taken from the distance and not simply flipped.
    const Case cases[] = {
        {"SlideDistance", 1500.0f, 1500.0f, 400.0f, false},
        {"SlideDistance", -800.0f, -800.0f, -400.0f, true},
        {"SlideSpeed", 300.0f, -2000.0f, -300.0f, true},
        {"SlideSpeed", -250.0f, -2000.0f, -250.0f, true},
    };
    for (const Case& c : cases) {
        BehaviorLevelSelectCassette cassette;
        cassette.Init();  // the defaults: distance -2000, speed 400, made negative
        // Makes sure Init() has already turned the speed negative; otherwise the first row, which
        // expects a positive speed, would prove nothing.
        ASSERT_LT(cassette.slideSpeed, 0.0f);
        ScriptedInspectBackend backend;
        // One field is edited per row, so a change in the other one comes from the cassette
        // keeping the two signs equal.
        backend.numberEdits = {{c.label, c.value}};
        cassette.Inspect();
        EXPECT_FLOAT_EQ(cassette.slideDistance, c.distance) << c.label << " " << c.value;
        EXPECT_FLOAT_EQ(cassette.slideSpeed, c.speed) << c.label << " " << c.value;
        EXPECT_EQ(cassette.negative, c.negative) << c.label << " " << c.value;
    }
}

// The delay on the panel is what is left of it: cutting it to zero starts the slide at once.
TEST(ScreensInspect, AnEditedDelayIsTheOneCountedDown) {
    BehaviorLevelStartTransition cover;
    // Set before Init(), as a loaded setting would be, and ten times longer than the single step
    // below.
    cover.delay = 5.0f;
    cover.Init();
    ScriptedInspectBackend backend;
    backend.numberEdits = {{"Delay", 0.0f}};
    cover.Inspect();
    // With the 5 s still counting, this half second would pass inside the delay and leave the
    // offset at 0.
    cover.Update(0.5f);
    // The whole step goes into the slide: 0.5 s times the speed, with nothing lost to the delay.
    EXPECT_FLOAT_EQ(cover.Offset(), 0.5f * cover.speed);
}

}  // namespace
