/*
 * Clicks toggle buttons and checks that the option behind each one and the frame it shows change
 * together. A test sets the options first, then builds the toggle, because its starting frame
 * comes from the option's value at that time. The options live outside the scene and carry on from
 * case to case, so the tables set those they depend on and also check that unrelated ones stay as
 * they were.
 */
#include "ui/BehaviorToggleButton.h"

#include "UiWorld.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"

namespace {

using namespace ui_world;

class ToggleTest : public UiWorld {
protected:
    // The scene name is the same on each call, so a test that calls this in a loop discards the
    // scene before the next round. The count goes into ToggleNum.
    BehaviorToggleButton* Toggle(const std::string& type, int count) {
        const std::string name = Unique("Toggle");
        WriteButton(name, 0.0f, 0.0f,
                    "\"BehaviorToggleButton\": {\"Type\": \"" + type + "\", \"ToggleNum\": " + std::to_string(count) + "}");
        WriteScene("Scene_Toggles", {name});
        Start("Scene_Toggles");
        return Find("Scene_Toggles", name)->Get<BehaviorToggleButton>();
    }
    // Hovers, presses and releases with a frame for each, so that one call flips the toggle
    // exactly once. The cursor stays on the toggle afterwards.
    void Click() {
        MouseAtWorld(0.0f, 0.0f);
        Frame();
        Press();
        Frame();
        Release();
        Frame();
    }
};

TEST_F(ToggleTest, ClicksFlipTheSettingAndTheFrame) {
    struct Case {
        const char* type;
        int count;
        bool motionBefore, flashingBefore;
        std::vector<int> frames;  // at start, then after each click
        bool motionAfter, flashingAfter;
        // Defaults for rows that have nothing to do with the camera. A row that overrides them
        // lists the lead and shake values before the clicks, then both values after.
        bool leadBefore = true, shakeBefore = true, leadAfter = true, shakeAfter = true;
    };
    // The three-frame MotionFX toggle shows 0 for on and 2 for off, while the two-frame option
    // toggles show 1 for on and 0 for off. Starting with motion off, the frames go 2, 0, 2: two
    // clicks switch it on and off again, so the option ends false. The mute toggles start at 0 and
    // belong to none of these options.
    const Case cases[] = {
        {"MotionFX", 3, false, true, {2, 0, 2}, false, true},
        {"MotionFX", 3, true, true, {0, 2, 0, 2}, false, true},
        {"Flashing", 2, true, true, {1, 0}, true, false},
        {"Flashing", 2, true, false, {0, 1, 0, 1}, true, true},
        // The mute toggles only change their own look.
        {"Music Mute", 2, true, true, {0, 1, 0}, true, true},
        {"SFX Mute", 2, true, true, {0, 1}, true, true},
        // The camera's two options flip on their own, leaving motion and flashing alone.
        {"CameraLead", 2, true, true, {1, 0}, true, true, true, true, false, true},
        {"CameraLead", 2, false, false, {0, 1, 0, 1}, false, false, false, false, true, false},
        {"ScreenShake", 2, true, true, {1, 0}, true, true, true, true, true, false},
        {"ScreenShake", 2, true, true, {0, 1}, true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        Options().motion = c.motionBefore;
        Options().flashing = c.flashingBefore;
        Options().cameraLead = c.leadBefore;
        Options().screenShake = c.shakeBefore;
        // Kept to show that even the music mute toggle leaves the volume itself alone.
        const float musicBefore = volumes->volumes[2];
        BehaviorToggleButton* toggle = Toggle(c.type, c.count);
        Sprite* sprite = toggle->Sibling<Sprite>();
        EXPECT_EQ(sprite->frameIndex, c.frames[0]) << c.type;
        for (size_t i = 1; i < c.frames.size(); ++i) {
            Click();
            EXPECT_EQ(sprite->frameIndex, c.frames[i]) << c.type << " click " << i;
        }
        EXPECT_EQ(Options().motion, c.motionAfter) << c.type;
        EXPECT_EQ(Options().flashing, c.flashingAfter) << c.type;
        EXPECT_EQ(Options().cameraLead, c.leadAfter) << c.type;
        EXPECT_EQ(Options().screenShake, c.shakeAfter) << c.type;
        EXPECT_EQ(volumes->volumes[2], musicBefore) << c.type;
        scenes->DiscardScene("Scene_Toggles");
    }
}

TEST_F(ToggleTest, TheGhostToggleShowsAndFlipsTheGhostOption) {
    struct Case {
        bool before;
        std::vector<int> frames;  // at start, then after each click
        bool after;
    };
    // One click inverts the option, and the two clicks of the last row bring it back to where it
    // began.
    const Case cases[] = {{true, {1, 0}, false}, {false, {0, 1}, true}, {true, {1, 0, 1}, true}};
    for (const Case& c : cases) {
        Options().ghost = c.before;
        // Recorded rather than set, so the check holds whatever values these options have at this
        // point.
        const bool flashing = Options().flashing, motion = Options().motion;
        BehaviorToggleButton* toggle = Toggle("Ghost", 2);
        Sprite* sprite = toggle->Sibling<Sprite>();
        EXPECT_EQ(sprite->frameIndex, c.frames[0]);
        for (size_t i = 1; i < c.frames.size(); ++i) {
            Click();
            EXPECT_EQ(sprite->frameIndex, c.frames[i]) << "click " << i;
        }
        EXPECT_EQ(Options().ghost, c.after);
        EXPECT_EQ(Options().flashing, flashing);
        EXPECT_EQ(Options().motion, motion);
        scenes->DiscardScene("Scene_Toggles");
    }
    // Leaves the option on at the end, whatever the last row did to it.
    Options().ghost = true;
}

TEST_F(ToggleTest, TheColourShowsHoverAndClick) {
    BehaviorToggleButton* toggle = Toggle("Flashing", 2);
    Sprite* sprite = toggle->Sibling<Sprite>();
    // The keys' focus starts on the toggle; the mouse moving from here on hides it.
    Frame();
    MouseAtWorld(500.0f, 0.0f);
    Frame();
    const Transform* transform = toggle->Sibling<Transform>();
    const float drawn = 200.0f * camera.scale / 1.5f;  // laid out for camera scale 1.5
    // An alpha of 0 means no tint at all while the toggle rests.
    EXPECT_EQ(sprite->color.w, 0.0f);
    EXPECT_FLOAT_EQ(transform->scale.x, drawn);
    MouseAtWorld(0.0f, 0.0f);
    Frame();
    EXPECT_EQ(sprite->color.x, 0.5f);
    EXPECT_FLOAT_EQ(transform->scale.x, drawn * BehaviorToggleButton::HoverGrowth) << "hovered, it grows as a menu button does";
    Press();
    Frame();
    // The button is still held here: the press itself darkens the tint from 0.5 to 0.2, without
    // waiting for the release.
    EXPECT_EQ(sprite->color.x, 0.2f);
}

}  // namespace
