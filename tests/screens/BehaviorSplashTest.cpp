/*
 * Plays a boot scene through its splash stages, by the clock and by skipping, until the main menu
 * replaces it. The component under test finds the logos in the scene and shows or hides them, so
 * the tests look both at its stage number and at which sprites are drawn. The fixture's pointer to
 * it is good only while that boot scene stays open.
 */
#include "screens/BehaviorSplash.h"

#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

class SplashTest : public UiWorld {
protected:
    BehaviorSplash* splash = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        // A stage lasts 0.1 s here, so a test can run through the stages in a handful of frames.
        // FMODLogo and TeamSplashLogo start undrawn and must be switched on by the component.
        WriteDocument("Splash", R"({"Name": "Splash", "BehaviorSplash": {"TimeToFinish": 0.1}})");
        WriteDocument("QuorvelLogo", R"({"Name": "QuorvelLogo", "Transform": {}, "Sprite": {}})");
        WriteDocument("QuorvelCopyrightText", R"({"Name": "QuorvelCopyrightText", "Transform": {}, "Sprite": {}})");
        WriteDocument("FMODLogo", R"({"Name": "FMODLogo", "Transform": {}, "Sprite": {"DoDraw": false}})");
        WriteDocument("TeamSplashLogo", R"({"Name": "TeamSplashLogo", "Transform": {}, "Sprite": {"DoDraw": false},
            "Animation": {"FrameCount": 4, "FrameDuration": 0.1}})");
        WriteScene("Scene_Boot", {"Splash", "QuorvelLogo", "QuorvelCopyrightText", "FMODLogo", "TeamSplashLogo"});
        WriteScene("Scene_MainMenu", {});
        Start("Scene_Boot");
        splash = Find("Scene_Boot", "Splash")->Get<BehaviorSplash>();
    }
    // Joins the names of the drawn logos with "+", in the fixed order of the list, so that one
    // comparison also catches a logo that should have been hidden. Objects no longer in the scene
    // are passed over.
    std::string Showing() {
        std::string shown;
        for (const char* name : {"QuorvelLogo", "QuorvelCopyrightText", "FMODLogo", "TeamSplashLogo"}) {
            GameObject* object = Find("Scene_Boot", name);
            if (object && object->Get<Sprite>()->doDraw) shown += std::string(shown.empty() ? "" : "+") + name;
        }
        return shown;
    }
};

TEST_F(SplashTest, StagesFollowTheClockAndEndInTheMainMenu) {
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(Showing(), "QuorvelLogo+QuorvelCopyrightText");
    dt = 1.0f / 30.0f;  // 0.1 s is three or four frames
    // Five frames lie between the longest run of one stage, four, and the shortest of two, six, so
    // rounding of the step cannot change the result.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(splash->stage, 1);
    EXPECT_EQ(Showing(), "FMODLogo");
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(splash->stage, 2);
    EXPECT_EQ(Showing(), "TeamSplashLogo");
    EXPECT_TRUE(Find("Scene_Boot", "TeamSplashLogo")->Get<Animation>()->isRunning);
    // Thirteen frames in all, more than the twelve that three stages can take.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_MainMenu"});
}

TEST_F(SplashTest, KeysAndClicksSkipEachStage) {
    struct Case {
        const char* what;
        std::function<void()> skip;
    };
    // The lambdas use the fixture's input by reference and run later, once per stage, so a row can
    // be replayed. Keys are released at once, while mouse buttons stay down until the loop
    // releases them.
    const Case cases[] = {
        {"Enter", [&] { input->OnKeyAction(GLFW_KEY_ENTER, GLFW_PRESS); input->OnKeyAction(GLFW_KEY_ENTER, GLFW_RELEASE); }},
        {"Space", [&] { input->OnKeyAction(GLFW_KEY_SPACE, GLFW_PRESS); input->OnKeyAction(GLFW_KEY_SPACE, GLFW_RELEASE); }},
        {"Escape", [&] { input->OnKeyAction(GLFW_KEY_ESCAPE, GLFW_PRESS); input->OnKeyAction(GLFW_KEY_ESCAPE, GLFW_RELEASE); }},
        {"left click", [&] { Press(); }},
        {"right click", [&] { Press(0, GLFW_MOUSE_BUTTON_RIGHT); }},
    };
    for (const Case& c : cases) {
        if (!scenes->FindScene("Scene_Boot")) Start("Scene_Boot");
        // Opening the scene again builds a new component, so the pointer from the round before
        // must not be used.
        splash = Find("Scene_Boot", "Splash")->Get<BehaviorSplash>();
        for (int stage = 1; stage <= 2; ++stage) {
            c.skip();
            // The first frame takes the skip; the second, with both buttons up, shows that one
            // press moves on by one stage and no further.
            Frame();
            Release();
            Release(GLFW_MOUSE_BUTTON_RIGHT);
            Frame();
            EXPECT_EQ(splash->stage, stage) << c.what;
        }
        c.skip();
        Frame();
        Release();
        // From here the boot scene is gone, so splash is not read again in this round.
        Release(GLFW_MOUSE_BUTTON_RIGHT);
        EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_MainMenu"}) << c.what;
        scenes->DiscardScene("Scene_MainMenu");
    }
}

TEST_F(SplashTest, AShiftClickDoesNotSkip) {
    Press(GLFW_MOD_SHIFT);
    Frame();
    EXPECT_EQ(splash->stage, 0);
}

TEST_F(SplashTest, AKeyAfterTheLastStageChangesNothing) {
    splash->stage = 3;
    splash->stageTimer = 0.0f;
    // No Frame() follows, so the clock cannot touch the timer: a change could come only from the
    // key itself.
    input->OnKeyAction(GLFW_KEY_ENTER, GLFW_PRESS);
    EXPECT_EQ(splash->stageTimer, 0.0f);
}

TEST_F(SplashTest, DumpReportsTheStage) {
    // The state's members are allocated from this document, which must therefore outlive it;
    // declaring it first ensures that.
    rapidjson::Document document;
    document.SetObject();
    JsonValue state(rapidjson::kObjectType);
    splash->stage = 2;
    ASSERT_TRUE(splash->ReportState(state, document.GetAllocator()));
    EXPECT_EQ(state["stage"].GetInt(), 2);
}

}  // namespace
