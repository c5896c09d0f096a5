// The jukebox's buttons drive its track list through the track list's view.
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "graphics/Sprite.h"
#include "ui/BehaviorMenuButton.h"
#include "ui/IJukeboxTracklist.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

// Stands in for the track list: flags and a log of what it was asked.
class FakeTracklist : public Component, public IJukeboxTracklist {
public:
    // Number and name are those of the real track list, so a document that names that component
    // gets this class once its maker is overridden.
    static constexpr int TypeNumber = ComponentType::BehaviorJukeboxTracklist;
    static constexpr const char* TypeName = "BehaviorJukeboxTracklist";
    // Starts paused, so that opening the screen has something to change.
    bool loop = false, shuffle = false, paused = true;
    std::vector<std::string> calls;
    FakeTracklist() : Component(TypeNumber) {}
    Component* Clone() const override { return new FakeTracklist(*this); }
    void Read(const JsonValue&) {}
    // The three flips return the state after the change, not the one before it. They add nothing
    // to the log, which is why a click on Loop leaves the last call as it was.
    bool FlipLoop() override { return loop = !loop; }
    bool FlipShuffle() override { return shuffle = !shuffle; }
    bool FlipPaused() override { return paused = !paused; }
    // Logs the state it finds and does not change it; a flip has to come first.
    void ApplyPaused() override { calls.push_back(paused ? "pause" : "play"); }
    void PreviousTrack() override { calls.push_back("previous"); }
    void NextTrack() override { calls.push_back("next"); }
    void PlayTrack(int index) override { calls.push_back("track " + std::to_string(index)); }
};

class JukeboxButtonTest : public UiWorld {
protected:
    FakeTracklist* tracklist = nullptr;
    void SetUp() override {
        // The override must be in place before the scene is started, or the document would get the
        // ordinary track list and the cast at the end of SetUp would be wrong.
        ComponentRegistry::OverrideMaker(FakeTracklist::TypeName, &MakeManager<ComponentManager<FakeTracklist>>);
        UiWorld::SetUp();
        WriteDocument("Jukebox", R"({"Name": "Jukebox", "BehaviorJukeboxTracklist": {}})");
        // Each pair is the object's name and the ButtonName that selects its action.
        const char* buttons[][2] = {{"Loop", "Music_Loop"}, {"Shuffle", "Music_Shuffle"}, {"Previous", "Music_Previous"},
                                    {"Next", "Music_Next"}, {"Toggle", "Music_PlayToggle"}};
        std::vector<std::string> names = {"Jukebox"};
        // The rows go up in steps of 200 from Loop at 0, so Toggle, written last at 800, is the
        // top button and gets the keys' focus.
        float y = 0.0f;
        for (const auto& b : buttons) {
            WriteButton(b[0], 0.0f, y, std::string("\"BehaviorMenuButton\": {\"ButtonName\": \"") + b[1] + "\"}");
            names.push_back(b[0]);
            y += 200.0f;
        }
        // The tracks form a second column at x = 600, with Track0 at y = 0, Track1 at 200 and
        // Track2 at 400.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Track" + std::to_string(i);
            WriteButton(name, 600.0f, 200.0f * static_cast<float>(i),
                        "\"BehaviorMenuButton\": {\"ButtonName\": \"Music_Track\", \"SongIndex\": " + std::to_string(i) + "}");
            names.push_back(name);
        }
        WriteScene("Scene_Jukebox", names);
        Start("Scene_Jukebox");
        Frame();  // the play toggle's first update
        tracklist = static_cast<FakeTracklist*>(Find("Scene_Jukebox", "Jukebox")->FindComponent(FakeTracklist::TypeNumber));
    }
    void TearDown() override {
        // The world goes first, so the fake's scene is finished with before its maker is removed;
        // later tests then get the registry without overrides.
        UiWorld::TearDown();
        ComponentRegistry::ClearOverrides();
    }
    int FrameOf(const char* name) { return Find("Scene_Jukebox", name)->Get<Sprite>()->frameIndex; }
    void Click(float x, float y) {
        MouseAtWorld(x, y);
        Frame();
        Press();
        Frame();
        Release();
        Frame();
        // Moves the cursor away from both columns, so that the frame read next shows the button's
        // state and not its hover look.
        MouseAtWorld(-900.0f, 0.0f);
        Frame();
    }
};

TEST_F(JukeboxButtonTest, OpeningTheScreenStartsAPausedJukeboxOnce) {
    ASSERT_NE(tracklist, nullptr);
    // The fake was created paused, so the first update of the play toggle flipped it and applied
    // the result once.
    EXPECT_FALSE(tracklist->paused);
    EXPECT_EQ(tracklist->calls, std::vector<std::string>{"play"});
    EXPECT_EQ(FrameOf("Toggle"), 1) << "playing, drawn hovered: the keys' focus starts on the top button";
    MouseAtWorld(-900.0f, 0.0f);  // the mouse in use hides the focus
    Frame();
    EXPECT_EQ(FrameOf("Toggle"), 0);
    // A further update must not start the music again, so the log still has its single entry.
    EXPECT_EQ(tracklist->calls, std::vector<std::string>{"play"});
}

TEST_F(JukeboxButtonTest, ButtonsDriveTheTrackListAndShowItsState) {
    struct Case {
        const char* button;
        float x, y;
        const char* call;  // the last thing the track list was asked, or ""
        int frame;         // the button's frame afterwards
    };
    // The rows build on one another. Loop goes on and then off, and with Shuffle it logs nothing,
    // so the last call is still the "play" from opening the screen. Toggle shows frame 2 while
    // paused and 0 while playing. Choosing Track2 sends index 2 and leaves that button on frame 1.
    const Case cases[] = {
        {"Loop", 0.0f, 0.0f, "play", 1},    {"Loop", 0.0f, 0.0f, "play", 0},
        {"Shuffle", 0.0f, 200.0f, "play", 1}, {"Previous", 0.0f, 400.0f, "previous", 0},
        {"Next", 0.0f, 600.0f, "next", 0},  {"Toggle", 0.0f, 800.0f, "pause", 2},
        {"Toggle", 0.0f, 800.0f, "play", 0}, {"Track2", 600.0f, 400.0f, "track 2", 1},
    };
    for (const Case& c : cases) {
        Click(c.x, c.y);
        EXPECT_EQ(tracklist->calls.back(), c.call) << c.button;
        EXPECT_EQ(FrameOf(c.button), c.frame) << c.button;
    }
    // Shuffle was clicked once and stays on; Loop was clicked twice and is off again.
    EXPECT_TRUE(tracklist->shuffle);
    EXPECT_FALSE(tracklist->loop);
    // The song click marks only the chosen track.
    EXPECT_EQ(FrameOf("Track0"), 0);
    EXPECT_EQ(FrameOf("Track1"), 0);
}

}  // namespace
