/*
 * Runs the menu buttons' actions by name and checks the scene stack, the level number, the saved
 * options and the button's look afterwards. Each test builds a one-button scene through Button,
 * then either calls Perform directly or moves and presses the mouse, and lets a Frame pass before
 * it reads the result. Scenes that an action may lead to must have a file, which SetUp writes
 * empty; a scene left without one serves to test a failed change. Loops that open several screens
 * discard the scenes after each case so that the next starts with an empty stack.
 */
#include "ui/BehaviorMenuButton.h"

#include "UiWorld.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "ui/BehaviorButton.h"

namespace {

using namespace ui_world;

class MenuButtonTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        for (const char* name : {"Scene_MainMenu", "Scene_OptionsMenu", "Scene_Controls", "Scene_Credits", "Scene_Tutorial",
                                 "Scene_LevelOne", "Scene_EndScreen"})
            WriteScene(name, {});
    }
    // A scene holding one menu button of that name.
    BehaviorMenuButton* Button(const std::string& scene, const std::string& buttonName, const std::string& next) {
        // The object gets a new name on each call, so cases in one test do not write over each
        // other's button. The result is null if the scene or the object did not come up.
        const std::string object = Unique("Button_" + buttonName);
        WriteButton(object, 0.0f, 0.0f,
                    "\"BehaviorMenuButton\": {\"ButtonName\": \"" + buttonName + "\", \"NextSceneName\": \"" + next +
                        "\", \"ButtonClickColor\": [1, 0, 0, 1]}");
        WriteScene(scene, {object});
        Start(scene);
        GameObject* found = Find(scene, object);
        return found ? found->Get<BehaviorMenuButton>() : nullptr;
    }
};

TEST_F(MenuButtonTest, SceneActionsChangeTheStackAsTheirTableSays) {
    struct Case {
        const char* buttonName;
        const char* next;
        // Scene names from the bottom of the stack to the top; the flags in active go by the same
        // index. Options and Controls open over the start scene, which stays below but inactive,
        // while the other successful actions leave a single scene.
        std::vector<std::string> after;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {"Credits", "Scene_Credits", {"Scene_Credits"}, {true}},
        {"Menu", "Scene_MainMenu", {"Scene_MainMenu"}, {true}},
        {"Music", "Scene_Credits", {"Scene_Credits"}, {true}},
        {"LevelSelect", "Scene_Tutorial", {"Scene_Tutorial"}, {true}},
        {"Options", "Scene_OptionsMenu", {"Scene_Start", "Scene_OptionsMenu"}, {false, true}},
        {"Controls", "Scene_Controls", {"Scene_Start", "Scene_Controls"}, {false, true}},
        {"Restart", "", {"Scene_Tutorial"}, {true}},
        {"NoSuchAction", "Scene_Credits", {"Scene_Start"}, {true}},
        // The next scene has no file: the menu stays as it is.
        {"Credits", "Scene_Missing", {"Scene_Start"}, {true}},
        {"Options", "Scene_Missing", {"Scene_Start"}, {true}},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the message of an earlier missing scene from
        // satisfying this one.
        TraceCapture trace;
        BehaviorMenuButton* button = Button("Scene_Start", c.buttonName, c.next);
        ASSERT_NE(button, nullptr);
        // The action is run without hover or click, and the frame after it lets the scene change
        // take effect.
        button->Perform();
        Frame();
        EXPECT_EQ(SceneNames(), c.after) << c.buttonName << " -> " << c.next;
        // The name check above does not stop the test on failure, so the loop is also bounded by
        // the real stack to avoid reading past its end.
        for (size_t i = 0; i < c.active.size() && i < scenes->scenes.size(); ++i)
            EXPECT_EQ(scenes->scenes[i]->active, c.active[i]) << c.buttonName << " scene " << i;
        if (std::string(c.next) == "Scene_Missing") {
            EXPECT_NE(trace.Text().find("No scene file for \"Scene_Missing\""), std::string::npos) << trace.Text();
        }
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
        // A failed change must not create the missing file as a side effect.
        EXPECT_FALSE(std::filesystem::exists("Assets/JSONs/Scenes/Scene_Missing.json"));
    }
}

TEST_F(MenuButtonTest, ContinueStepsThroughTheLevelsThenTheEndScreen) {
    struct Case {
        // The level number before the button acts. From 0 it becomes 1 and Scene_LevelOne loads;
        // from 3 the end screen loads and the number returns to 0. From 1 the load fails, so the
        // number must stay 1 as well.
        int level;
        const char* loaded;
        int levelAfter;
    };
    // Level Two has no scene file here: continuing from Level One stays on the results.
    const Case cases[] = {{0, "Scene_LevelOne", 1}, {3, "Scene_EndScreen", 0}, {1, "Scene_Results", 1}};
    for (const Case& c : cases) {
        for (const char* name : {"Continue", "WinContinue"}) {
            // Set again for each name, because the run for the first name may already have moved
            // the level on.
            scenes->levels.current = c.level;
            Button("Scene_Results", name, "")->Perform();
            Frame();
            EXPECT_EQ(SceneNames(), std::vector<std::string>{c.loaded}) << name << " from level " << c.level;
            EXPECT_EQ(scenes->levels.current, c.levelAfter);
            while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
        }
    }
}

TEST_F(MenuButtonTest, PreviousMenuSavesOnlyWhenLeavingTheOptions) {
    struct Case {
        const char* overlay;
        bool saved;
    };
    for (const Case& c : {Case{"Scene_OptionsMenu", true}, Case{"Scene_Controls", false}}) {
        // A file left by the previous case would hide whether this one saved, so it goes first.
        std::filesystem::remove("Save/Stats_Config.json");
        WriteScene("Scene_MainMenu", {});
        Start("Scene_MainMenu");
        // The main menu is paused below before the overlay opens over it, so the test can see it
        // become active again.
        scenes->PauseScene("Scene_MainMenu");
        // Index 2 is the music group, read back from the file as MusicVolume.
        volumes->volumes[2] = 0.25f;
        Options().motion = false;
        BehaviorMenuButton* back = Button(c.overlay, "PreviousMenu", "");
        back->Perform();
        Frame();
        EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_MainMenu"}) << c.overlay;
        EXPECT_TRUE(scenes->scenes.front()->active) << "the menu below runs again";
        EXPECT_EQ(std::filesystem::exists("Save/Stats_Config.json"), c.saved) << c.overlay;
        if (c.saved) {
            const std::string text = ReadWholeFile("Save/Stats_Config.json");
            rapidjson::Document saved = ParseJson(text.c_str());
            ASSERT_TRUE(saved.IsObject()) << text;
            EXPECT_NEAR(saved["MusicVolume"].GetDouble(), 0.25, 1e-6);
            EXPECT_FALSE(saved["MotionEnabled"].GetBool());
            // This option was not touched here; it shows that switching motion off does not carry
            // over to flashing.
            EXPECT_TRUE(saved["FlashingEnabled"].GetBool());
            EXPECT_TRUE(saved.HasMember("SFXVolume") && saved.HasMember("Fullscreen"));
        }
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
    }
}

TEST_F(MenuButtonTest, FeedbackShowsHoverAndPressThroughFrameColourAndScale) {
    camera.scale = 1.5f;  // the scale the menus are laid out for
    // The next scene has no file, so the real click in the pressed row leaves this scene in place,
    // and with it the sprite and transform pointers taken below.
    BehaviorMenuButton* button = Button("Scene_Start", "Credits", "Scene_Missing");
    Sprite* sprite = button->Sibling<Sprite>();
    Transform* transform = button->Sibling<Transform>();
    struct Case {
        const char* what;
        bool over, press;
        int frame;
        float red, scale;
    };
    // The rows run in order on the same button. Hover shows frame 1 and grows the width from 200
    // to 220, a tenth more. A press goes back to frame 0 and 200 and takes red from the click
    // colour [1, 0, 0, 1] that Button wrote.
    const Case cases[] = {
        {"resting", false, false, 0, 0.0f, 200.0f},
        {"hovered", true, false, 1, 0.0f, 220.0f},
        {"pressed", true, true, 0, 1.0f, 200.0f},
        {"left", false, false, 0, 0.0f, 200.0f},
    };
    // The keys' focus starts on the button; the mouse moving from here on hides it.
    Frame();
    for (const Case& c : cases) {
        // The button is 200 wide around 0, so x = 500 is well clear of it.
        MouseAtWorld(c.over ? 0.0f : 500.0f, 0.0f);
        if (c.press) Press();
        Frame();
        EXPECT_EQ(sprite->frameIndex, c.frame) << c.what;
        EXPECT_EQ(sprite->color.x, c.red) << c.what;
        EXPECT_FLOAT_EQ(transform->scale.x, c.scale) << c.what;
        Release();
        Frame();
    }
}

TEST_F(MenuButtonTest, BaseScaleFollowsTheCameraZoom) {
    // The zoom has to be set before the scene starts, as the base scale is read straight after.
    // Menus are laid out for 1.5, so 3.0 doubles the 200 x 100 button to 400 x 200.
    camera.scale = 3.0f;
    BehaviorMenuButton* button = Button("Scene_Start", "Credits", "Scene_Credits");
    EXPECT_FLOAT_EQ(button->baseScale.x, 400.0f);
    EXPECT_FLOAT_EQ(button->baseScale.y, 200.0f);
}

TEST_F(MenuButtonTest, WinExitDisappearsAfterTheLastLevel) {
    // Level 2 still has a level after it and keeps the button; level 3 is the last and loses it.
    for (int level : {2, 3}) {
        scenes->levels.current = level;
        BehaviorMenuButton* button = Button("Scene_Results", "WinExit", "Scene_MainMenu");
        const bool last = level == 3;
        EXPECT_EQ(button->Sibling<Sprite>()->doDraw, !last) << level;
        MouseAtWorld(0.0f, 0.0f);
        Frame();
        // Not drawing the button is not enough: with the cursor right on it, the hidden button
        // must not become hovered either.
        EXPECT_EQ(button->Sibling<BehaviorButton>()->hovered, !last) << level;
        while (!scenes->scenes.empty()) scenes->DiscardScene(scenes->scenes.front()->name);
    }
}

}  // namespace
