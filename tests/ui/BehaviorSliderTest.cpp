/*
 * Checks that a slider turns the cursor's place along its bar into a percentage, and that this
 * reaches the volume group, the sprite's shift and the connected text. Make writes a bar and a
 * label joined by name, sets the camera and starts the scene; the tests then press, drag and
 * release with frames between. Volumes set before Make are what the slider starts from. The last
 * two tests check the text component alone, without a scene.
 */
#include "ui/BehaviorSlider.h"

#include "UiWorld.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "ui/BehaviorSliderText.h"

namespace {

using namespace ui_world;

// A bar 400 wide centred at x = 100 (from -100 to 300) on a screen at camera scale 1.5, kept
// there by its UI anchoring, with its text.
class SliderTest : public UiWorld {
protected:
    BehaviorSlider* slider = nullptr;
    std::string bar, label;
    // The collider is 440 wide and the bar 400, so presses still land up to 20 beyond either end.
    // The label finds its slider through Connection, which has to equal the bar's name. The camera
    // is set before the start because the UI anchoring works from it.
    void Make(const std::string& sliderMember, float camX = 0.0f, float camY = 0.0f) {
        bar = Unique("Bar");
        label = Unique("BarText");
        WriteDocument(bar, R"({"Name": ")" + bar + R"(", "Transform": {"Translation": [100, 0, 0], "Scale": [400, 40]},
            "Sprite": {}, "Collider": {"Collider Type": 3, "Width": 440, "Height": 60},
            "BehaviorButton": {"Play Sound": false}, "BehaviorUI": {}, "BehaviorSlider": )" + sliderMember + "}");
        WriteDocument(label, R"({"Name": ")" + label + R"(", "Transform": {}, "Sprite": {},
            "BehaviorSliderText": {"Label": "Music", "Connection": ")" + bar + R"("}})");
        WriteScene("Scene_Slider", {bar, label});
        camera.scale = 1.5f;
        camera.x = camX;
        camera.y = camY;
        Start("Scene_Slider");
        slider = Find("Scene_Slider", bar)->Get<BehaviorSlider>();
    }
    std::string Text() { return Find("Scene_Slider", label)->Get<Sprite>()->text; }
};

TEST_F(SliderTest, PressingAlongTheBarSetsTheGroupVolume) {
    struct Case {
        float x;  // world x of the press, relative to the camera
        float expected;
        const char* text;
    };
    // The value is the distance from the bar's left end at -100, divided by 400: a press at 297
    // gives 397 / 400 = 0.9925, and one at 310 gives 410 / 400 = 1.025, with no cap. The last row
    // relies on the row before it, since a press left of the bar changes nothing.
    const Case cases[] = {
        {-99.0f, 0.0025f, "Music: 0"},   // just inside the left end
        {100.0f, 0.5f, "Music: 50"},     // the middle
        {297.0f, 0.9925f, "Music: 100"}, // 99 shows as 100
        {310.0f, 1.025f, "Music: 102"},  // the collider is wider than the bar
        {-110.0f, 1.025f, "Music: 102"}, // left of the bar: the last value stays
    };
    // The second round moves the camera to (1000, -250) and expects the same values, so the result
    // must not depend on where the camera is.
    for (float camX : {0.0f, 1000.0f}) {
        Make(R"({"Source": 2})", camX, -camX / 4.0f);
        ASSERT_NE(slider, nullptr);
        for (const Case& c : cases) {
            // The slider measures from the camera; in the game its UI anchoring moves the bar along.
            MouseAtWorld(c.x + camX, -camX / 4.0f);
            Press();
            Frame();
            Frame();  // held presses keep counting
            Release();
            Frame();
            EXPECT_NEAR(slider->percentage, c.expected, 1e-4f) << c.x << " camera " << camX;
            EXPECT_NEAR(volumes->volumes[2], c.expected, 1e-4f) << c.x;
            EXPECT_EQ(Text(), c.text) << c.x;
        }
        scenes->DiscardScene("Scene_Slider");
    }
}

// The drag needs no new press: moving from 0 to 200 while held takes the volume from 100 / 400 =
// 0.25 to 300 / 400 = 0.75. After the release, the cursor at -50 would mean 0.125 and must be
// ignored.
TEST_F(SliderTest, DraggingFollowsTheCursorAndReleasingKeepsTheValue) {
    Make(R"({"Source": 0})");
    MouseAtWorld(0.0f, 0.0f);
    Press();
    Frame();
    EXPECT_NEAR(volumes->volumes[0], 0.25f, 1e-5f);
    MouseAtWorld(200.0f, 0.0f);
    Frame();
    EXPECT_NEAR(volumes->volumes[0], 0.75f, 1e-5f);
    Release();
    MouseAtWorld(-50.0f, 0.0f);
    Frame();
    Frame();
    EXPECT_NEAR(volumes->volumes[0], 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(slider->Sibling<Sprite>()->uvShift.x, 0.75f);
}

TEST_F(SliderTest, StartsAtTheGroupVolumeWithTheBarWholeAndTheKnobShownAtMostAtTheLimit) {
    struct Case {
        float volume, shift;
    };
    // The group's volume wins over the 0.8 in the document. At 1.0 the shift stops at 0.943 while
    // the percentage itself stays 1.0.
    for (const Case& c : {Case{0.3f, 0.3f}, Case{1.0f, 0.943f}}) {
        volumes->volumes[2] = c.volume;
        Make(R"({"Source": 2, "Percentage": 0.8})");
        EXPECT_FLOAT_EQ(slider->percentage, c.volume);
        EXPECT_FLOAT_EQ(slider->Sibling<Sprite>()->uvShift.x, c.shift);
        const Transform* transform = slider->Sibling<Transform>();
        EXPECT_FLOAT_EQ(transform->scale.x, 400.0f) << "the bar keeps its size";
        EXPECT_FLOAT_EQ(transform->translation.x, 100.0f);
        scenes->DiscardScene("Scene_Slider");
    }
}

// A missing source, a number out of range and a value of the wrong type all fall back to group 0
// and leave an error in the trace.
TEST_F(SliderTest, AMissingOrWrongSourceIsTracedAndDrivesTheEffects) {
    for (const char* member : {R"({})", R"({"Source": 7})", R"({"Source": "music"})"}) {
        TraceCapture trace;
        Make(member);
        EXPECT_EQ(slider->source, 0) << member;
        EXPECT_NE(trace.Text().find("BehaviorSlider | ERROR | Read |"), std::string::npos) << member;
        scenes->DiscardScene("Scene_Slider");
    }
}

TEST(SliderTextFormat, PercentagesShowTruncatedWith99AsHundred) {
    struct Case {
        float percentage;
        const char* text;
    };
    // The fraction is dropped, not rounded, and then 99 becomes 100: 0.995 gives 99 and shows 100,
    // while 0.98 stays 98.
    for (const Case& c : {Case{0.995f, "Music: 100"}, Case{0.5f, "Music: 50"}, Case{0.004f, "Music: 0"},
                          Case{0.99f, "Music: 100"}, Case{0.98f, "Music: 98"}, Case{1.0f, "Music: 100"}})
        EXPECT_EQ(BehaviorSliderText::Format("Music", c.percentage), c.text) << c.percentage;
}

TEST(SliderTextRead, LongLabelsAndConnectionsAreCutTo31WithATraceLine) {
    TraceCapture trace;
    BehaviorSliderText text;
    const std::string longName(40, 'x');
    rapidjson::Document own = ParseJson(("{\"Label\": \"" + longName + "\", \"Connection\": \"" + longName + "\"}").c_str());
    text.Read(own);
    EXPECT_EQ(text.label, std::string(31, 'x'));
    EXPECT_EQ(text.connection, std::string(31, 'x'));
    EXPECT_NE(trace.Text().find("BehaviorSliderText | ERROR | Read | Label"), std::string::npos);
    EXPECT_NE(trace.Text().find("BehaviorSliderText | ERROR | Read | Connection"), std::string::npos);
    // The limit holds for the finished text too: a full label of 31 leaves no room for the number,
    // so the result is cut.
    EXPECT_LE(BehaviorSliderText::Format(std::string(31, 'x'), 1.0f).size(), 31u);
}

}  // namespace
