// The results screen: the run's rating filled in half-star ticks, its times and achievements.
#include "screens/BehaviorParDisplay.h"
#include "screens/BehaviorResultsScreenStars.h"
#include "screens/BehaviorResultsStarIcon.h"
#include "screens/BehaviorWinDisplay.h"

#include "graphics/Sprite.h"
#include "achievements/AchievementBackend.h"
#include "scenes/SteamworksSystem.h"
#include "ui/BehaviorUI.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

// Each test writes a record file, starts Scene_Win and counts frames; the star icons are not in
// the scene file, so they exist only once the scene has started.
class ResultsTest : public UiWorld {
protected:
    // Kept so the tests can read which achievements were requested through its backend.
    SteamworksSystem* steam = nullptr;
    void SetUp() override {
        UiWorld::SetUp();
        steam = AddSystem<SteamworksSystem>();
        // Every frame count in these tests rests on this step: two frames are 0.067 s, still short
        // of the 0.09 s Timing, and three are 0.1 s.
        dt = 1.0f / 30.0f;
        // P1 17.5 s, P2 22 s, P3 30 s.
        WriteDocument("Scene_Tutorial", R"({"SceneName": "Scene_Tutorial", "Objects": [{"Name": "Stats",
            "ParTimes": [[0, 17, 500], [0, 22, 0], [0, 30, 0]]}]})");
        WriteDocument("Object_ResultsStarIcon", R"({"Name": "Object_ResultsStarIcon", "Transform": {"Scale": [100, 100]},
            "BehaviorUI": {}, "Sprite": {}, "BehaviorResultsStarIcon": {"ScaleIntensity": 1.5, "ScaleDecayRate": 250}})");
        WriteDocument("Stars", R"({"Name": "Stars", "Transform": {"Translation": [-200, 100, 20]},
            "BehaviorResultsScreenStars": {"Spacing": 200, "Timing": 0.09}})");
        WriteDocument("Time", R"({"Name": "Time", "Sprite": {}, "BehaviorWinDisplay": {}})");
        WriteDocument("Par", R"({"Name": "Par", "Sprite": {}, "BehaviorParDisplay": {}})");
        WriteDocument("FullPar", R"({"Name": "FullPar", "Sprite": {}, "BehaviorParDisplay": {"UseFullStars": true}})");
        WriteScene("Scene_Win", {"Stars", "Time", "Par", "FullPar"});
    }
    // The tests call this before Start, so the scene finds the records as it comes up.
    void Records(const std::string& json) { WriteWholeFile("Save/Stats_Records.json", json); }
    // Keeps the scene's own object order, which the tests use as left to right: index 2 is the
    // rightmost star. Scene_Win must be loaded, because the found scene is dereferenced unchecked.
    std::vector<GameObject*> Icons() {
        std::vector<GameObject*> icons;
        for (GameObject* object : scenes->FindScene("Scene_Win")->objects)
            if (object->name == "Object_ResultsStarIcon") icons.push_back(object);
        return icons;
    }
    // One sprite frame per star, in the order of Icons(): 0 is empty, 1 half filled, 2 full.
    std::vector<int> Frames() {
        std::vector<int> frames;
        for (GameObject* icon : Icons()) frames.push_back(icon->Get<Sprite>()->frameIndex);
        return frames;
    }
    BehaviorResultsScreenStars* Stars() { return Find("Scene_Win", "Stars")->Get<BehaviorResultsScreenStars>(); }
    std::string Text(const char* name) { return Find("Scene_Win", name)->Get<Sprite>()->text; }
};

TEST_F(ResultsTest, APerfectRunFillsThreeStarsOverSixTicksWithTheCheerLast) {
    // 12 s beats the tightest par of 17.5 s, which earns all six half stars.
    Records(R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": 12.0, "Scene_TutorialPar": 17.5})");
    Start("Scene_Win");
    ASSERT_EQ(Icons().size(), 3u);
    // The row starts at the Stars object's x of -200 with a spacing of 200, so the third icon
    // stands at -200 + 2 * 200 = 200.
    EXPECT_FLOAT_EQ(Icons()[2]->Get<BehaviorUI>()->basePosition.x, 200.0f);
    EXPECT_EQ(Stars()->Stars(), 6);
    const std::vector<std::vector<int>> expected = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 2, 1}, {2, 2, 2}};
    auto* last = Icons()[2]->Get<BehaviorResultsStarIcon>();
    for (size_t tick = 0; tick < expected.size(); ++tick) {
        // 0.09 s apart: the countdown falls below zero on the third frame.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(Frames(), expected[tick]) << "tick " << tick;
        EXPECT_EQ(last->cheered, tick == 5) << "tick " << tick;
    }
    EXPECT_EQ(Stars()->rating, 0);
    EXPECT_FLOAT_EQ(last->lastPitch, 1.5f) << "the sixth tick chimes at (5 - 2) / 6 + 1";
    // Ten more frames leave room for three further ticks, so a filling that did not stop after the
    // sixth would show up here.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Frames(), (std::vector<int>{2, 2, 2})) << "then idle";
    // The filled star swelled to 150 and settles back to its base scale.
    EXPECT_FLOAT_EQ(Icons()[2]->Get<BehaviorUI>()->baseScale.x, 100.0f);
    // The lists are compared whole, so both the order of the requests and the absence of extra
    // ones matter.
    const std::vector<std::string> wanted = {"ACH_STAR_THREE", "ACH_COMPLETE_TUTORIAL", "ACH_PERFECT_TUTORIAL"};
    EXPECT_EQ(steam->Backend().Requested(), wanted);
}

TEST_F(ResultsTest, SlowRunsAndNoRecordsShowHalfAStar) {
    // Against pars of 17.5, 22 and 30 s, 45 s misses them all and keeps the minimum of one half
    // star, while 25 s meets only the slowest and earns three. Without a LastLevel the half star
    // is still shown, but no achievement is requested.
    const struct {
        const char* records;
        int earned;
        std::vector<std::string> achievements;
    } cases[] = {
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": 45.0})", 1, {"ACH_STAR_HALF", "ACH_COMPLETE_TUTORIAL"}},
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": 25.0})", 3, {"ACH_STAR_ONEANDHALF", "ACH_COMPLETE_TUTORIAL"}},
        // The time missing: rated as far too slow.
        {R"({"LastLevel": "Scene_Tutorial"})", 1, {"ACH_STAR_HALF", "ACH_COMPLETE_TUTORIAL"}},
        {R"({"Name": "Stats_Records"})", 1, {}},
    };
    for (const auto& c : cases) {
        Records(c.records);
        const auto& requested = steam->Backend().Requested();
        // The Steam system lives through all rows, so its request list keeps growing; the length
        // before Start marks where this row's requests begin.
        const size_t before = requested.size();
        Start("Scene_Win");
        EXPECT_EQ(Stars()->Stars(), c.earned) << c.records;
        // Thirty frames make ten ticks, more than the six a full rating needs.
        for (int i = 0; i < 30; ++i) Frame();
        std::vector<int> frames = {0, 0, 0};
        // Two ticks go to each star, the first half filling it and the second completing it: three
        // earned give {1, 0, 0}, {2, 0, 0}, then {2, 1, 0}.
        for (int t = 0; t < c.earned; ++t) frames[static_cast<size_t>(t / 2)] = t % 2 == 0 ? 1 : 2;
        EXPECT_EQ(Frames(), frames) << c.records;
        EXPECT_EQ(std::vector<std::string>(requested.begin() + static_cast<long>(before), requested.end()), c.achievements)
            << c.records;
        // Unloads the scene so that the next row builds its stars anew from its own records.
        scenes->DiscardScene("Scene_Win");
    }
}

TEST_F(ResultsTest, TheRunsTimeAndTheParToBeatAreShown) {
    // Times read minutes:seconds:milliseconds, and minutes do not roll over into hours: 3725.25 s
    // is 62 * 60 + 5.25, hence "62:05:250".
    const struct {
        const char* records;
        const char* time;
        const char* par;
    } cases[] = {
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": 75.5, "Scene_TutorialPar": 30})", "01:15:500", "00:30:000"},
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": 3725.25, "Scene_TutorialPar": 17.5})", "62:05:250",
         "00:17:500"},
        {R"({"Name": "Stats_Records"})", "00:00:000", "00:00:000"},
        // A string where a time belongs counts as missing.
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialTotal": "slow"})", "00:00:000", "00:00:000"},
    };
    for (const auto& c : cases) {
        Records(c.records);
        // Has to exist before Start, since the complaint about a bad record is traced while the
        // scene comes up.
        TraceCapture capture;
        Start("Scene_Win");
        EXPECT_EQ(Text("Time"), c.time) << c.records;
        EXPECT_EQ(Text("Par"), c.par) << c.records;
        // The same in every row, even with no records: it comes from the first ParTimes entry, 17
        // s and 500 ms, and not from the saved par.
        EXPECT_EQ(Text("FullPar"), "00:17:500") << "the current level's three-star time";
        if (std::string(c.records).find("slow") != std::string::npos) {
            EXPECT_NE(capture.Text().find("The record \"Scene_TutorialTotal\" is not a number"), std::string::npos);
        }
        scenes->DiscardScene("Scene_Win");
    }
}

}  // namespace
