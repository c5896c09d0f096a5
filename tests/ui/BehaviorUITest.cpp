/*
 * Checks how the screen-bound widgets follow the camera, the mouse and the scene state. Each test
 * writes its archetypes and scenes as JSON, starts them, changes the camera, mouse or scenes, and
 * reads the result from the object's Transform or Sprite. Placement is checked after a frame has
 * run, while pausing, resuming and SetText are expected to show at once.
 */
#include "ui/BehaviorUI.h"

#include "UiWorld.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "ui/BehaviorCursor.h"
#include "ui/CursorSceneSteps.h"
#include "ui/BehaviorUIText.h"

namespace {

using namespace ui_world;

TEST_F(UiWorld, UIObjectsKeepTheirPlaceOnScreenAtAnyZoom) {
    WriteDocument("Panel", R"({"Name": "Panel", "Transform": {"Translation": [300, -100, 7], "Scale": [200, 50]},
        "BehaviorUI": {"OffsetX": 20, "OffsetY": 10}})");
    WriteScene("Scene_Panel", {"Panel"});
    Start("Scene_Panel");
    Transform* transform = Find("Scene_Panel", "Panel")->Get<Transform>();
    struct Case {
        float scale, camX, camY;
        float x, y, sx, sy;
    };
    // The expected place is camera + (Translation + Offset) * scale / 1.5, and the size is Scale *
    // scale / 1.5. In the third row the factor is 2, so x = 500 + (300 + 20) * 2 = 1140 and the
    // width is 400. One object goes through all rows, so a widget that scaled its last result
    // instead of its base values would drift: the second 3.0 row would double the width again.
    const Case cases[] = {
        {1.5f, 0.0f, 0.0f, 320.0f, -90.0f, 200.0f, 50.0f},
        {3.0f, 0.0f, 0.0f, 640.0f, -180.0f, 400.0f, 100.0f},
        {3.0f, 500.0f, -250.0f, 1140.0f, -430.0f, 400.0f, 100.0f},
        {0.75f, -100.0f, 40.0f, 60.0f, -5.0f, 100.0f, 25.0f},
    };
    for (const Case& c : cases) {
        camera.scale = c.scale, camera.x = c.camX, camera.y = c.camY;
        Frame();
        EXPECT_FLOAT_EQ(transform->translation.x, c.x) << c.scale;
        EXPECT_FLOAT_EQ(transform->translation.y, c.y) << c.scale;
        // Depth takes no part in the zoom.
        EXPECT_FLOAT_EQ(transform->translation.z, 7.0f);
        EXPECT_FLOAT_EQ(transform->scale.x, c.sx);
        EXPECT_FLOAT_EQ(transform->scale.y, c.sy);
    }
}

TEST_F(UiWorld, TheCursorFollowsTheMouseWhileTheCameraMoves) {
    WriteDocument("Cursor", R"({"Name": "Cursor", "Transform": {"Translation": [0, 0, 9]}, "Sprite": {}, "BehaviorCursor": {}})");
    WriteScene("Scene_Cursor", {"Cursor"});
    Start("Scene_Cursor");
    GameObject* cursor = Find("Scene_Cursor", "Cursor");
    // At this scale a mouse pixel is 1.5 world units, so mixing up the two shows in the result.
    camera.scale = 1.5f;
    for (int i = 0; i < 5; ++i) {
        // Camera and mouse move before the same frame; a cursor placed with the previous frame's
        // camera would be 100 units off in x.
        camera.x = 100.0f * static_cast<float>(i);
        camera.y = -40.0f * static_cast<float>(i);
        mouse->x = 800.0 + 60.0 * i;
        mouse->y = 450.0 - 20.0 * i;
        Frame();
        const WorldPoint expected = input->CursorToWorld(mouse->x, mouse->y);
        EXPECT_FLOAT_EQ(cursor->Get<Transform>()->translation.x, expected.x) << i;
        EXPECT_FLOAT_EQ(cursor->Get<Transform>()->translation.y, expected.y) << i;
        // Checks CursorToWorld itself against plain numbers: at i = 2 the mouse is 120 pixels
        // right of the centre, giving 200 + 120 * 1.5 = 380.
        EXPECT_FLOAT_EQ(expected.x, camera.x + 90.0f * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(cursor->Get<Transform>()->translation.z, 9.0f);
    Press();
    Frame();
    EXPECT_EQ(cursor->Get<Sprite>()->frameIndex, 1) << "pressed look";
    Release();
    Frame();
    EXPECT_EQ(cursor->Get<Sprite>()->frameIndex, 0);
}

TEST_F(UiWorld, PausingAScenesHidesItsCursorAndResumingShowsIt) {
    WriteDocument("Cursor", R"({"Name": "Cursor", "Transform": {}, "Sprite": {}, "BehaviorCursor": {}})");
    WriteScene("Scene_A", {"Cursor"});
    WriteScene("Scene_B", {"Cursor"});
    // These steps tie the cursors to pausing and resuming. No frame runs between the calls below
    // and their checks, so doDraw has to change within the calls.
    RegisterCursorSceneSteps(*scenes);
    Start("Scene_A");
    Start("Scene_B");
    scenes->PauseScene("Scene_A");
    EXPECT_FALSE(Find("Scene_A", "Cursor")->Get<Sprite>()->doDraw);
    EXPECT_TRUE(Find("Scene_B", "Cursor")->Get<Sprite>()->doDraw);
    scenes->ResumeScenes();
    EXPECT_TRUE(Find("Scene_A", "Cursor")->Get<Sprite>()->doDraw);
}

TEST_F(UiWorld, UITextSetsItsSpriteAndTakesNewText) {
    WriteDocument("Label", R"({"Name": "Label", "Transform": {}, "Sprite": {}, "BehaviorUIText": {"Text": "HELLO"}})");
    WriteDocument("Blank", R"({"Name": "Blank", "Transform": {}, "Sprite": {}, "BehaviorUIText": {}})");
    WriteScene("Scene_Text", {"Label", "Blank"});
    Start("Scene_Text");
    EXPECT_EQ(Find("Scene_Text", "Label")->Get<Sprite>()->text, "HELLO");
    // An archetype without Text falls back to this word.
    EXPECT_EQ(Find("Scene_Text", "Blank")->Get<Sprite>()->text, "BLANK");
    // No frame follows, so SetText must hand the new text to the sprite itself.
    Find("Scene_Text", "Label")->Get<BehaviorUIText>()->SetText("BYE");
    EXPECT_EQ(Find("Scene_Text", "Label")->Get<Sprite>()->text, "BYE");
}

}  // namespace
