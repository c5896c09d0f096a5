// The widgets' inspector panels: settings under their archetype keys, run-time state read-only,
// and edits that reach the live widget.
#include <gtest/gtest.h>

#include <string>

#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "support/PanelCase.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorCursor.h"
#include "ui/BehaviorMenuButton.h"
#include "ui/BehaviorPauseButton.h"
#include "ui/BehaviorSlider.h"
#include "ui/BehaviorSliderText.h"
#include "ui/BehaviorTextBox.h"
#include "ui/BehaviorToggleButton.h"
#include "ui/BehaviorUI.h"
#include "ui/BehaviorUIText.h"

namespace {

// Each row gives the widget's JSON, the entries expected as settings, the entries expected as
// read-only, and the check for the widget's type. A value from the JSON is not always editable:
// Default Focus, the menu button's ButtonName, and the toggle's Type and ToggleNum are in the
// read-only list, while the pause button's ButtonName is a setting.
TEST(UiInspect, PanelsShowEveryArchetypeKeyAndKeepRunTimeStateReadOnly) {
    const PanelCase cases[] = {
        {R"({"Play Sound": false, "Sound Random": 0.25, "Hover Volume": 0.5, "Click Volume": 0.75, "Stop Sounds": true,
             "Default Focus": true})",
         {"Play Sound", "Sound Random", "Hover Volume", "Click Volume", "Stop Sounds"},
         {"Default Focus", "Hovered", "Focused", "Pressed", "Was Pressed", "Hover Sound", "Click Sound"},
         ExpectPanel<BehaviorButton>},
        {R"({})", {}, {"Hides System Cursor"}, ExpectPanel<BehaviorCursor>},
        // The colour has four parts, drawn R G B A; its own test below.
        {R"({"ButtonName": "Music_Track", "NextSceneName": "Scene_Jukebox", "ScaleOnHover": false, "SongIndex": 4})",
         {"NextSceneName", "ButtonClickColor R", "ButtonClickColor G", "ButtonClickColor B", "ButtonClickColor A",
          "ScaleOnHover", "SongIndex"},
         {"ButtonName", "Enabled", "Base Scale", "Play Toggle Frame", "Stars"},
         ExpectPanel<BehaviorMenuButton>},
        {R"({"ScaleOnHover": 1.2, "ButtonName": "Resume", "NextSceneName": "Scene_PauseMenu"})",
         {"ScaleOnHover", "ButtonName", "NextSceneName", "ButtonClickColor R", "ButtonClickColor G",
          "ButtonClickColor B", "ButtonClickColor A"},
         {"Base Scale"},
         ExpectPanel<BehaviorPauseButton>},
        {R"({"Source": 2, "Percentage": 0.625})",
         {"Source", "Percentage"},
         {"Grab Offset", "Last Cursor X", "Base Scale", "Base Position"},
         ExpectPanel<BehaviorSlider>},
        {R"({"Label": "Music", "Connection": "MusicSlider"})", {"Label", "Connection"}, {"Text"},
         ExpectPanel<BehaviorSliderText>},
        {R"({})", {}, {"Listening", "Shift Held"}, ExpectPanel<BehaviorTextBox>},
        {R"({"Type": "MotionFX", "ToggleNum": 3})", {}, {"Type", "ToggleNum", "On", "State", "Base Scale"},
         ExpectPanel<BehaviorToggleButton>},
        {R"({"OffsetX": -40, "OffsetY": 12.5})", {"OffsetX", "OffsetY"}, {"Base Scale", "Base Position", "Base Depth"},
         ExpectPanel<BehaviorUI>},
        {R"({"Text": "Options"})", {"Text"}, {}, ExpectPanel<BehaviorUIText>},
    };
    for (const PanelCase& row : cases) {
        // Failures are reported from inside the shared check, so the JSON is added to tell which
        // row they belong to.
        SCOPED_TRACE(row.json);
        row.expect(row);
    }
}

// Only the jukebox's track buttons read a song index; the others have none to show.
TEST(UiInspect, TheSongIndexIsOnlyOnTrackButtons) {
    // The name has to match as a whole: Music_PlayToggle also belongs to the jukebox and begins
    // with Music_, yet has no song index to show.
    const std::pair<const char*, bool> cases[] = {{"Music_Track", true}, {"Play", false}, {"Music_PlayToggle", false}};
    for (const auto& [name, shown] : cases) {
        JsonDocument member;
        // SongIndex is in the JSON for every name, so when the entry is missing from the panel it
        // is the button's name that decided it, not a missing value.
        member.Parse((std::string(R"({"SongIndex": 2, "ButtonName": ")") + name + "\"}").c_str());
        BehaviorMenuButton button;
        button.Read(member);
        // Inspect takes no backend as an argument, so this one has to exist before the call for
        // the panel to be drawn into it.
        ScriptedInspectBackend backend;
        button.Inspect();
        EXPECT_EQ(backend.Find("SongIndex") != nullptr, shown) << name;
    }
}

// Works for a button type that has Read, Inspect, a clickColor and a TypeName. The type name goes
// into the messages, since both kinds of button share these checks.
template <typename T>
void ExpectClickColourReadAndEdited() {
    JsonDocument member;
    member.Parse(R"({"ButtonClickColor": [0.1, 0.2, 0.3, 0.4]})");
    T button;
    button.Read(member);
    ScriptedInspectBackend backend;
    // Only the blue part is edited; the others must come through unchanged.
    backend.numberEdits = {{"ButtonClickColor B", 0.9f}};
    button.Inspect();
    const char* parts[] = {"ButtonClickColor R", "ButtonClickColor G", "ButtonClickColor B", "ButtonClickColor A"};
    // The values the panel shows are those from before the edit. Blue is therefore expected as 0.3
    // in the panel, although the button itself holds 0.9 once Inspect has returned.
    const float read[] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 4; ++i) {
        // A failed ASSERT leaves this helper but not the test that called it, so the other button
        // type is still checked.
        ASSERT_NE(backend.Find(parts[i]), nullptr) << T::TypeName << " " << parts[i];
        EXPECT_NEAR(std::stof(backend.Find(parts[i])->value), read[i], 1e-6f) << T::TypeName << " " << parts[i];
    }
    EXPECT_FLOAT_EQ(button.clickColor.x, 0.1f) << T::TypeName;
    EXPECT_FLOAT_EQ(button.clickColor.z, 0.9f) << T::TypeName;
    EXPECT_FLOAT_EQ(button.clickColor.w, 0.4f) << T::TypeName;
}

TEST(UiInspect, TheClickColourShowsItsFourPartsAndTakesEdits) {
    ExpectClickColourReadAndEdited<BehaviorMenuButton>();
    ExpectClickColourReadAndEdited<BehaviorPauseButton>();
}

// The volumes are indexed by the group every frame, so only a real group is taken; a volume
// cannot go below silence.
TEST(UiInspect, SliderEditsStayWithinTheSoundGroupsAndAboveSilence) {
    struct Case {
        float source, percentage;
        int expectedSource;
        float expectedPercentage;
    };
    // Groups 0 and 2 are accepted, while 3 and -1 are refused and leave the source at its earlier
    // value. The percentage has a floor but no ceiling at 1: 1.1 is kept, and -0.5 becomes 0.
    const Case cases[] = {
        {2.0f, 0.25f, 2, 0.25f}, {0.0f, 1.1f, 0, 1.1f}, {3.0f, -0.5f, 1, 0.0f}, {-1.0f, 0.0f, 1, 0.0f},
    };
    for (const Case& c : cases) {
        BehaviorSlider slider;
        // No row types a 1, so finding 1 afterwards means that the edit was refused.
        slider.source = 1;
        ScriptedInspectBackend backend;
        backend.numberEdits = {{"Source", c.source}, {"Percentage", c.percentage}};
        slider.Inspect();
        EXPECT_EQ(slider.source, c.expectedSource) << c.source;
        EXPECT_FLOAT_EQ(slider.percentage, c.expectedPercentage) << c.percentage;
    }
}

TEST(UiInspect, SliderTextEditsKeepTheThirtyOneCharacterLimit) {
    // The limit falls between the last two rows: 31 characters are kept whole, and 40 are cut to
    // the first 31.
    const std::pair<std::string, std::string> cases[] = {
        {"Effects", "Effects"}, {std::string(31, 'a'), std::string(31, 'a')}, {std::string(40, 'b'), std::string(31, 'b')}};
    for (const auto& [typed, kept] : cases) {
        BehaviorSliderText text;
        ScriptedInspectBackend backend;
        // Both fields get the same text, as both have the same limit.
        backend.textEdits = {{"Label", typed}, {"Connection", typed}};
        text.Inspect();
        EXPECT_EQ(text.label, kept);
        EXPECT_EQ(text.connection, kept);
    }
}

// The sprite takes the text only at Init; an edit must reach it too, as SetText does.
TEST(UiInspect, AnEditedTextReachesTheSprite) {
    GameObject object;
    Sprite sprite;
    BehaviorUIText text;
    // There is no scene to assemble the object, so the owner and the component list are filled in
    // by hand before Init, where the text has to reach its sprite. The casts give the list one
    // pointer type.
    for (Component* component : {static_cast<Component*>(&sprite), static_cast<Component*>(&text)}) {
        component->owner = &object;
        object.components.push_back(component);
    }
    text.Init();
    // Nothing was read from JSON, so the sprite gets the widget's own starting text. This proves
    // the two are connected before the edit is tried.
    ASSERT_EQ(sprite.text, "BLANK");
    ScriptedInspectBackend backend;
    backend.textEdits = {{"Text", "Credits"}};
    // Init is not run again, so only the edit itself can bring the new text to the sprite.
    text.Inspect();
    EXPECT_EQ(text.text, "Credits");
    EXPECT_EQ(sprite.text, "Credits");
}

}  // namespace
