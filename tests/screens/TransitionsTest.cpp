// The level select's cover into a level and a level's opening cover.
#include "screens/BehaviorLevelSelectTransition.h"
#include "screens/BehaviorLevelStartTransition.h"

#include "ui/BehaviorUI.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

// Gives the tests three empty level scenes, a level select with one cover, and a log of completed
// transitions. Scene_LevelThree gets no file, because a test plays it to see the refusal. The log
// is registered once for the whole test, so a test that counts over several cases has to clear it
// between them.
class TransitionsTest : public UiWorld {
protected:
    EventLog log;
    void SetUp() override {
        UiWorld::SetUp();
        dt = 1.0f / 30.0f;
        for (const char* level : {"Scene_Tutorial", "Scene_LevelOne", "Scene_Other"}) WriteScene(level, {});
        // The cover begins at -100 and moves 1200 / 30 = 40 a frame; the level loads once it is
        // past -100 + 100 = 0.
        WriteDocument("Cover", R"({"Name": "Cover", "Transform": {}, "BehaviorUI": {"OffsetX": -100},
            "BehaviorLevelSelectTransition": {"Distance": 100, "Speed": 1200}})");
        WriteScene("Scene_LevelSelect", {"Cover"});
        events->AddListener(EventTransitionCompleted, &log);
    }
    void Play(const std::string& level) { events->SendEvent(std::make_shared<event_levelSelectPlay>(level)); }
};

TEST_F(TransitionsTest, TheCoverWipesAcrossThenTheLevelLoadsWithItsIndex) {
    const struct {
        const char* level;
        int index;  // the current level index afterwards; 2 before
    } cases[] = {{"Scene_Tutorial", 0}, {"Scene_LevelOne", 1}, {"Scene_Other", 2}};
    for (const auto& c : cases) {
        // Set again for each case, so the index left by the case before cannot pass for a result.
        // Scene_Other keeps the 2; the other two levels set their own.
        scenes->levels.current = 2;
        Start("Scene_LevelSelect");
        Play(c.level);
        Frame();  // -60
        Frame();  // -20
        EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_LevelSelect"}) << c.level;
        EXPECT_FLOAT_EQ(Find("Scene_LevelSelect", "Cover")->Get<BehaviorUI>()->offsetX, -20.0f);
        Frame();  // 20 > -100 + 100: the level
        EXPECT_EQ(SceneNames(), std::vector<std::string>{c.level});
        EXPECT_EQ(scenes->levels.current, c.index) << c.level;
        scenes->DiscardScene(c.level);
    }
}

TEST_F(TransitionsTest, PlayOnALevelWithoutASceneFileStaysOnTheLevelSelect) {
    TraceCapture capture;
    Start("Scene_LevelSelect");
    Play("Scene_LevelThree");
    // Three frames are enough for a moving cover to load its level, so five show that this one
    // stands still.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_LevelSelect"});
    EXPECT_FALSE(Find("Scene_LevelSelect", "Cover")->Get<BehaviorLevelSelectTransition>()->active);
    EXPECT_NE(capture.Text().find("No scene file for \"Scene_LevelThree\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("Assets/JSONs/Scenes/Scene_LevelThree.json"));
    // A level that is there still goes.
    Play("Scene_LevelOne");
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_LevelOne"});
}

TEST_F(TransitionsTest, TheStartCoverWaitsItsDelaySlidesOffAnnouncesAndGoes) {
    // A delay of 0.08 s runs out in the third frame, at 0.1 s, and that frame does not move the
    // cover yet. Without a delay the first frame already does.
    const struct {
        float delay;
        int framesStill;  // frames before it moves
    } cases[] = {{0.0f, 0}, {0.08f, 3}};
    for (const auto& c : cases) {
        const std::string name = Unique("StartCover");
        WriteDocument(name, "{\"Name\": \"" + name + "\", \"Transform\": {}, \"BehaviorUI\": {}, "
                            "\"BehaviorLevelStartTransition\": {\"Distance\": 100, \"Speed\": 900, \"Delay\": " +
                                std::to_string(c.delay) + "}}");
        WriteScene("Scene_Level", {name});
        log.received.clear();
        Start("Scene_Level");
        GameObject* cover = Find("Scene_Level", name);
        ASSERT_NE(cover, nullptr);
        for (int i = 0; i < c.framesStill; ++i) {
            Frame();
            EXPECT_FLOAT_EQ(cover->Get<BehaviorUI>()->offsetX, 0.0f) << c.delay << " frame " << i;
        }
        Frame();
        // One frame's way: 900 / 30 = 30.
        EXPECT_FLOAT_EQ(cover->Get<BehaviorUI>()->offsetX, 30.0f) << c.delay;
        for (int i = 0; i < 3; ++i) Frame();  // 60, 90, 120 > 100
        EXPECT_EQ(log.Count(EventTransitionCompleted), 1) << c.delay;
        // The frame that passes 100 only marks the cover, and the next one takes it out of the
        // scene. The pointer may be read here, but not after the Frame below.
        EXPECT_TRUE(cover->destroyed);
        Frame();
        EXPECT_EQ(Find("Scene_Level", name), nullptr) << "removed";
        EXPECT_EQ(log.Count(EventTransitionCompleted), 1) << "announced once";
        scenes->DiscardScene("Scene_Level");
    }
}

}  // namespace
