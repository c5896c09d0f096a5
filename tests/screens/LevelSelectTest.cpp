// The level select: cassettes sliding in and out, best and goal times and the star rows read
// from the records, on small scenes of the test's own.
#include "screens/BehaviorLevelSelectBestTime.h"
#include "screens/BehaviorLevelSelectCassette.h"
#include "screens/BehaviorLevelSelectGoalTime.h"
#include "screens/BehaviorLevelSelectStars.h"
#include "screens/BehaviorResultsStarIcon.h"

#include "graphics/Sprite.h"
#include "scenes/SavedData.h"
#include "ui/BehaviorUI.h"
#include "ui/BehaviorUIText.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

// P1 17.5 s, P2 22 s, P3 30 s.
constexpr const char* kParTimes = R"("ParTimes": [[0, 17, 500], [0, 22, 0], [0, 30, 0]])";

// Writes a level's scene file with the par times on an object called Stats. Without them the
// object is still there but has no ParTimes, the case that must be traced.
void WriteLevel(const std::string& name, bool withPars = true) {
    WriteDocument(name, "{\"SceneName\": \"" + name + "\", \"Objects\": [{\"Name\": \"Stats\"" +
                            (withPars ? std::string(", ") + kParTimes : std::string()) + "}]}");
}

void WriteRecords(const std::string& json) { WriteWholeFile("Save/Stats_Records.json", json); }

// The extra text goes right behind SlideSpeed inside the cassette's braces, so it has to begin
// with a comma. SlideDistance is left to its default, which hides a cassette at -2000.
std::string Cassette(const std::string& name, const std::string& level, const std::string& extra = "") {
    return "{\"Name\": \"" + name + "\", \"Transform\": {}, \"BehaviorUI\": {}, \"BehaviorLevelSelectCassette\": "
           "{\"LevelSceneName\": \"" + level + "\", \"SlideSpeed\": 1200" + extra + "}}";
}

// Sets up two levels with the same par times and opens a level select over them. Records and extra
// archetypes have to be written before Open, because the texts and stars take their values while
// the scene starts.
class LevelSelectTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        WriteLevel("Scene_Tutorial");
        WriteLevel("Scene_LevelOne");
        // The icon's distance is positive, so it hides at 2000, on the other side from the
        // cassettes at -2000.
        WriteDocument("Object_LevelSelectStarIcon", R"({"Name": "Object_LevelSelectStarIcon", "Transform": {},
            "BehaviorUI": {}, "Sprite": {}, "BehaviorResultsStarIcon": {},
            "BehaviorLevelSelectCassette": {"SlideDistance": 2000}})");
        dt = 1.0f / 30.0f;  // the scenes' largest step
    }
    // A level select scene of the given archetypes (written by the caller) plus its texts and
    // stars for `level`.
    Scene* Open(std::vector<std::string> names, const std::string& level = "Scene_Tutorial") {
        const std::vector<std::string> readers = WriteRecordReaders(level);
        names.insert(names.end(), readers.begin(), readers.end());
        WriteScene("Scene_LevelSelect", names);
        // The readers come back as best, goal, stars; each Open points these two names at its own
        // texts.
        bestName = readers[0], goalName = readers[1];
        return Start("Scene_LevelSelect");
    }
    // The best time, goal and stars of `level`, as archetypes of their own: their names.
    std::vector<std::string> WriteRecordReaders(const std::string& level) {
        // The order of these calls matters: a test below that opens once finds its row of stars as
        // Stars_3.
        const std::string best = Unique("Best"), goal = Unique("Goal"), stars = Unique("Stars");
        WriteDocument(best, "{\"Name\": \"" + best + "\", \"Sprite\": {}, \"BehaviorUIText\": {}, "
                            "\"BehaviorLevelSelectBestTime\": {\"LevelSceneName\": \"" + level + "\"}}");
        WriteDocument(goal, "{\"Name\": \"" + goal + "\", \"Sprite\": {}, \"BehaviorUIText\": {}, "
                            "\"BehaviorLevelSelectGoalTime\": {\"LevelSceneName\": \"" + level + "\"}}");
        WriteDocument(stars, "{\"Name\": \"" + stars + "\", \"Transform\": {\"Translation\": [100, -50, 5]}, "
                             "\"BehaviorLevelSelectStars\": {\"LevelSceneName\": \"" + level + "\"}}");
        return {best, goal, stars};
    }
    std::string bestName, goalName;
    std::string Text(const std::string& object) { return Find("Scene_LevelSelect", object)->Get<BehaviorUIText>()->text; }
    // Gives the frames in the order the icons stand in the scene. Icons are matched by name alone,
    // so several rows would run together in one list; the tests that use this open a single row.
    std::vector<int> StarFrames() {
        std::vector<int> frames;
        for (GameObject* object : scenes->FindScene("Scene_LevelSelect")->objects)
            if (object->name == "Object_LevelSelectStarIcon") frames.push_back(object->Get<Sprite>()->frameIndex);
        return frames;
    }
    BehaviorLevelSelectCassette* Tape(const std::string& name) {
        return Find("Scene_LevelSelect", name)->Get<BehaviorLevelSelectCassette>();
    }
    // Listeners run inside SendEvent, so slide flags and jumps can be checked before the next
    // Frame.
    void Choose(const std::string& level) { events->SendEvent(std::make_shared<event_levelSelected>(level)); }
};

TEST_F(LevelSelectTest, BestTimeGoalAndStarsFollowTheRecords) {
    // The goal is the slowest par still to be met. With pars of 17.5, 22 and 30 s, a record of 20
    // s meets 22 and 30: the goal is 17.5 and two stars show frame 2. A time equal to a par meets
    // it, as 30 s moves the goal on to 22. Once all are met the goal stays at 17.5. Minutes may
    // take more than two digits: 12345 s is 205 minutes and 45 seconds.
    const struct {
        const char* records;  // null: no records file
        const char* best;
        const char* goal;
        std::vector<int> frames;
    } cases[] = {
        {nullptr, "--:--:---", "00:30:000", {0, 0, 0}},
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialRecord": 12345})", "205:45:000", "00:30:000", {0, 0, 0}},
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialRecord": 10})", "00:10:000", "00:17:500", {2, 2, 2}},
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialRecord": 20})", "00:20:000", "00:17:500", {2, 2, 0}},
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialRecord": 25})", "00:25:000", "00:22:000", {2, 1, 0}},
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialRecord": 30})", "00:30:000", "00:22:000", {2, 0, 0}},
        {R"({"LastLevel": "Scene_Tutorial", "Scene_TutorialRecord": 75.5})", "01:15:500", "00:30:000", {1, 0, 0}},
        // Stars only once some level was finished.
        {R"({"Scene_TutorialRecord": 10})", "00:10:000", "00:17:500", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Removing a file that is not there is no error, so the null case also works in a fresh
        // folder.
        if (c.records) WriteRecords(c.records);
        else std::filesystem::remove("Save/Stats_Records.json");
        Open({});
        EXPECT_EQ(Text(bestName), c.best) << (c.records ? c.records : "none");
        EXPECT_EQ(Text(goalName), c.goal) << (c.records ? c.records : "none");
        EXPECT_EQ(StarFrames(), c.frames) << (c.records ? c.records : "none");
        scenes->DiscardScene("Scene_LevelSelect");
    }
}

// Every level's best time, goal and stars read the records: one reading of the file serves them
// all, and the next opening (a scene change) reads what the file holds then.
TEST_F(LevelSelectTest, OpeningReadsTheRecordsOnceForEveryLevel) {
    WriteRecords(R"({"LastLevel": "Scene_LevelOne", "Scene_LevelOneRecord": 10, "Scene_TutorialRecord": 31})");
    // Only writes the nine readers and returns their names, the tutorial's best time first.
    // Opening is left to Open, which adds three more for Level One and so makes twelve.
    const auto openAll = [&] {
        std::vector<std::string> names;
        for (const char* level : {"Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo"}) {
            const std::vector<std::string> readers = WriteRecordReaders(level);
            names.insert(names.end(), readers.begin(), readers.end());
        }
        return names;
    };
    const std::vector<std::string> first = openAll();
    // The counter runs on from one opening to the next, so both checks measure from here: 1 after
    // the first, 2 after the second.
    const int before = SavedRecordsReads();
    Open(first, "Scene_LevelOne");
    EXPECT_EQ(SavedRecordsReads() - before, 1) << "a dozen readers, one reading";
    EXPECT_EQ(Text(first[0]), "00:31:000");
    scenes->DiscardScene("Scene_LevelSelect");

    WriteRecords(R"({"LastLevel": "Scene_LevelOne", "Scene_LevelOneRecord": 10, "Scene_TutorialRecord": 12})");
    const std::vector<std::string> second = openAll();
    Open(second, "Scene_LevelOne");
    EXPECT_EQ(SavedRecordsReads() - before, 2);
    EXPECT_EQ(Text(second[0]), "00:12:000");
}

TEST_F(LevelSelectTest, EachLevelsStarsListenToTheirOwnTicks) {
    // The tutorial's 31 s misses even the 30 s par, so a row that read the wrong level could not
    // show frame 2 three times.
    WriteRecords(R"({"LastLevel": "Scene_LevelOne", "Scene_LevelOneRecord": 10, "Scene_TutorialRecord": 31})");
    Open({}, "Scene_LevelOne");
    EXPECT_EQ(StarFrames(), (std::vector<int>{2, 2, 2}));
    auto* stars = Find("Scene_LevelSelect", "Stars_3")->Get<BehaviorLevelSelectStars>();
    // The first icon listens to this number and the one after it, 10 and 11.
    EXPECT_EQ(stars->tickBase, 10);
    // A tutorial tick does not touch Level One's row.
    const auto* icon = Find("Scene_LevelSelect", "Object_LevelSelectStarIcon")->Get<BehaviorResultsStarIcon>();
    EXPECT_EQ(icon->tickIds, (std::set<int>{10, 11}));
    // The icons slide with Level One's cassette: hidden at the start.
    const auto* tape = Find("Scene_LevelSelect", "Object_LevelSelectStarIcon")->Get<BehaviorLevelSelectCassette>();
    // Level One being LastLevel does not bring it in: its icons still begin at their hidden place.
    EXPECT_EQ(tape->levelSceneName, "Scene_LevelOne");
    EXPECT_FLOAT_EQ(tape->Position(), 2000.0f);
}

TEST_F(LevelSelectTest, BadRecordsAndALevelWithoutParTimesAreTracedAndShowDefaults) {
    WriteLevel("Scene_LevelTwo", false);
    WriteRecords(R"({"LastLevel": "Scene_LevelTwo", "Scene_LevelTwoRecord": "fast"})");
    // Has to stand before Open, since the traces come while the scene starts.
    TraceCapture capture;
    Open({}, "Scene_LevelTwo");
    EXPECT_EQ(Text(bestName), "--:--:---");
    // Without par times the goal is all zeros, not the 30 s shown when only the record is missing.
    EXPECT_EQ(Text(goalName), "00:00:000");
    EXPECT_EQ(StarFrames(), (std::vector<int>{0, 0, 0}));
    EXPECT_NE(capture.Text().find("The record \"Scene_LevelTwoRecord\" is not a number"), std::string::npos);
    EXPECT_NE(capture.Text().find("\"Scene_LevelTwo\" gives no \"ParTimes\""), std::string::npos);
}

TEST_F(LevelSelectTest, AskingTheParTimesOfAMissingLevelCreatesNoFile) {
    TraceCapture capture;
    Open({}, "Scene_LevelThree");
    EXPECT_EQ(Text(goalName), "00:00:000");
    // Asking for the par times has to be a pure read: it leaves a trace and a zero goal, but
    // nothing on the disk.
    EXPECT_FALSE(std::filesystem::exists("Assets/JSONs/Scenes/Scene_LevelThree.json"));
    EXPECT_NE(capture.Text().find("No scene file for \"Scene_LevelThree\""), std::string::npos);
}

TEST_F(LevelSelectTest, ChoosingALevelSlidesItsCassetteInAndTheShownOneOut) {
    WriteDocument("TapeT", Cassette("TapeT", "Scene_Tutorial"));
    WriteDocument("Tape1", Cassette("Tape1", "Scene_LevelOne"));
    Open({"TapeT", "Tape1"});
    EXPECT_FLOAT_EQ(Tape("TapeT")->Position(), 0.0f);
    EXPECT_FLOAT_EQ(Tape("Tape1")->Position(), -2000.0f);
    EXPECT_FLOAT_EQ(Tape("Tape1")->slideSpeed, -1200.0f) << "the speed takes the distance's sign";

    // The shown one chosen again: nothing moves.
    Choose("Scene_Tutorial");
    Frame();
    EXPECT_FALSE(Tape("TapeT")->slidingOn || Tape("TapeT")->slidingOff);
    EXPECT_FALSE(Tape("Tape1")->slidingOn || Tape("Tape1")->slidingOff);
    EXPECT_FLOAT_EQ(Tape("TapeT")->Position(), 0.0f);

    Choose("Scene_LevelOne");
    EXPECT_TRUE(Tape("TapeT")->slidingOff);
    EXPECT_TRUE(Tape("Tape1")->slidingOn);
    // 1200 units a second at 30 frames a second is 40 a frame, for both cassettes at once: 0 to
    // -40 and -2000 to -1960.
    Frame();
    EXPECT_FLOAT_EQ(Tape("TapeT")->Position(), -40.0f);
    EXPECT_FLOAT_EQ(Tape("Tape1")->Position(), -1960.0f);
    // The whole way is 2000 / 40 = 50 frames. 56 have run after this loop, so both must have
    // stopped at their ends instead of running past them.
    for (int i = 0; i < 55; ++i) Frame();
    EXPECT_FLOAT_EQ(Tape("TapeT")->Position(), -2000.0f);
    EXPECT_FLOAT_EQ(Tape("Tape1")->Position(), 0.0f);
    EXPECT_FALSE(Tape("TapeT")->slidingOff || Tape("Tape1")->slidingOn);
}

TEST_F(LevelSelectTest, ChosenAgainWhileSlidingOutItJumpsToHiddenAndSlidesBackIn) {
    WriteDocument("TapeT", Cassette("TapeT", "Scene_Tutorial"));
    Open({"TapeT"});
    // The shown cassette slides out even though this scene has none for Level One.
    Choose("Scene_LevelOne");
    Frame();
    Frame();
    ASSERT_FLOAT_EQ(Tape("TapeT")->Position(), -80.0f);
    Choose("Scene_Tutorial");
    // It does not turn round at -80 but starts again from the hidden place, so the slide in runs
    // its full length.
    EXPECT_FLOAT_EQ(Tape("TapeT")->Position(), -2000.0f);
    EXPECT_TRUE(Tape("TapeT")->slidingOn);
    EXPECT_FALSE(Tape("TapeT")->slidingOff);
}

TEST_F(LevelSelectTest, WithoutSlidingTheCassettesJump) {
    // Each flag covers one direction, so the shown cassette needs only SlideOff turned off and the
    // hidden one only SlideOn.
    WriteDocument("TapeT", Cassette("TapeT", "Scene_Tutorial", ", \"SlideOff\": false"));
    WriteDocument("Tape1", Cassette("Tape1", "Scene_LevelOne", ", \"SlideOn\": false"));
    Open({"TapeT", "Tape1"});
    Choose("Scene_LevelOne");
    EXPECT_FLOAT_EQ(Tape("TapeT")->Position(), -2000.0f);
    EXPECT_FLOAT_EQ(Tape("Tape1")->Position(), 0.0f);
    EXPECT_FALSE(Tape("TapeT")->slidingOff || Tape("Tape1")->slidingOn);
}

}  // namespace
