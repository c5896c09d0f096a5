/*
 * Checks the buttons of the overlays shown above a paused level: which scenes remain after an
 * action, which of them run, and whether the engine keeps running. Overlay builds the stack from
 * the bottom up, and the action tests call Perform and let one frame pass before looking. The
 * engine's running flag is shared between tests, so a case that clears it has to be followed by
 * setting it again.
 */
#include "ui/BehaviorPauseButton.h"

#include "UiWorld.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"

namespace {

using namespace ui_world;

// Supplies the level, the destination scenes and a paused stack with one button on top.
// Scene_Missing has no file, which the table below uses for a failed action.
class PauseButtonTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        for (const char* name : {"Scene_Tutorial", "Scene_PauseMenu", "Scene_OptionsMenu", "Scene_MainMenu",
                                 "Scene_ExitConfirmation", "Scene_RestartConfirmation"})
            WriteScene(name, {});
    }
    // The level paused under an overlay whose one button is `buttonName`.
    BehaviorPauseButton* Overlay(const std::string& overlay, const std::string& buttonName, const std::string& next) {
        const std::string object = Unique("Pause_" + buttonName);
        WriteButton(object, 0.0f, 0.0f,
                    "\"BehaviorPauseButton\": {\"ButtonName\": \"" + buttonName + "\", \"NextSceneName\": \"" + next +
                        "\", \"ScaleOnHover\": 1.2, \"ButtonClickColor\": [0, 1, 0, 1]}");
        WriteScene(overlay, {object});
        // The order makes the stack: the level starts first and is paused, then the overlay starts
        // above it as the one active scene.
        Start("Scene_Tutorial");
        scenes->PauseScene("Scene_Tutorial");
        Start(overlay);
        return Find(overlay, object)->Get<BehaviorPauseButton>();
    }
};

TEST_F(PauseButtonTest, PauseActionsChangeTheStackAsTheirTableSays) {
    struct Case {
        const char* overlay;
        const char* buttonName;
        const char* next;
        std::vector<std::string> after;
        std::vector<bool> active;
        bool running;
    };
    // Options and Controls keep the overlay, paused, under the next scene, whereas Restart, Exit
    // and NoConfirmation replace it and leave the level paused. ExitConfirmation clears the level
    // as well. QuitConfirmation leaves the stack alone and stops the engine. A missing file or an
    // unknown name changes nothing.
    const Case cases[] = {
        {"Scene_Overlay", "Resume", "", {"Scene_Tutorial"}, {true}, true},
        {"Scene_Overlay", "Restart", "Scene_RestartConfirmation", {"Scene_Tutorial", "Scene_RestartConfirmation"},
         {false, true}, true},
        {"Scene_Overlay", "Options", "Scene_OptionsMenu", {"Scene_Tutorial", "Scene_Overlay", "Scene_OptionsMenu"},
         {false, false, true}, true},
        {"Scene_Overlay", "Controls", "Scene_OptionsMenu", {"Scene_Tutorial", "Scene_Overlay", "Scene_OptionsMenu"},
         {false, false, true}, true},
        {"Scene_Overlay", "Exit", "Scene_ExitConfirmation", {"Scene_Tutorial", "Scene_ExitConfirmation"}, {false, true},
         true},
        {"Scene_Overlay", "NoConfirmation", "Scene_PauseMenu", {"Scene_Tutorial", "Scene_PauseMenu"}, {false, true}, true},
        {"Scene_Overlay", "ExitConfirmation", "Scene_MainMenu", {"Scene_MainMenu"}, {true}, true},
        {"Scene_Overlay", "QuitConfirmation", "", {"Scene_Tutorial", "Scene_Overlay"}, {false, true}, false},
        {"Scene_Overlay", "Exit", "Scene_Missing", {"Scene_Tutorial", "Scene_Overlay"}, {false, true}, true},
        {"Scene_Overlay", "Unknown", "Scene_MainMenu", {"Scene_Tutorial", "Scene_Overlay"}, {false, true}, true},
    };
    for (const Case& c : cases) {
        // The quit case clears this flag, so it is set again before each case.
        GetEngine().running = true;
        Overlay(c.overlay, c.buttonName, c.next)->Perform();
        Frame();
        EXPECT_EQ(SceneNames(), c.after) << c.buttonName;
        for (size_t i = 0; i < c.active.size() && i < scenes->scenes.size(); ++i)
            EXPECT_EQ(scenes->scenes[i]->active, c.active[i]) << c.buttonName << " scene " << i;
        EXPECT_EQ(GetEngine().running.load(), c.running) << c.buttonName;
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
    }
    // Leaves the shared engine running for the tests that come after.
    GetEngine().running = true;
}

TEST_F(PauseButtonTest, ConfirmingARestartGivesAFreshRunningLevel) {
    Overlay("Scene_RestartConfirmation", "RestartConfirmation", "")->Perform();
    // Taken after Perform, so the test also requires the level to be replaced during the frame and
    // not before it. The pointer is compared later but never followed, as the old scene may be
    // gone by then.
    const Scene* old = scenes->FindScene("Scene_Tutorial");
    Frame();
    ASSERT_EQ(SceneNames(), std::vector<std::string>{"Scene_Tutorial"});
    EXPECT_NE(scenes->scenes.front(), old);
    EXPECT_TRUE(scenes->scenes.front()->active);
}

// ScaleOnHover is 1.2, so a width of 200 becomes 240 under the cursor. The press returns it to 200
// and to frame 0 and shows the click colour, whose green is 1. The last check looks at the level
// alone, because Resume takes away the overlay that owns the sprite and transform.
TEST_F(PauseButtonTest, HoverGrowsTheButtonAndAPressTintsIt) {
    BehaviorPauseButton* button = Overlay("Scene_PauseMenu2", "Resume", "");
    Sprite* sprite = button->Sibling<Sprite>();
    Transform* transform = button->Sibling<Transform>();
    MouseAtWorld(0.0f, 0.0f);
    Frame();
    EXPECT_EQ(sprite->frameIndex, 1);
    EXPECT_FLOAT_EQ(transform->scale.x, 240.0f);
    Press();
    Frame();
    EXPECT_EQ(sprite->frameIndex, 0);
    EXPECT_EQ(sprite->color.y, 1.0f);
    EXPECT_FLOAT_EQ(transform->scale.x, 200.0f);
    Frame();  // the frame after the press: the level runs again
    EXPECT_TRUE(scenes->FindScene("Scene_Tutorial")->active);
}

}  // namespace
