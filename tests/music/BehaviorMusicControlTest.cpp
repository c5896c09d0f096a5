/*
 * Clicks music control buttons in a small scene and checks what reaches the music player. The
 * fixture swaps the player's maker in the component registry, so a document naming the real
 * component yields a counting fake. The first test writes documents per case, starts the scene,
 * clicks the button and compares the fake's volume and counters. The second runs a control in a
 * scene that holds no player.
 */
#include "music/BehaviorMusicControl.h"

#include "music/IMusicPlayerControls.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "graphics/Sprite.h"
#include "ui/BehaviorButton.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

// Stands in for the music player: counts what the controls asked of it.
class FakePlayer : public Component, public IMusicPlayerControls {
public:
    // Shares the real player's number and name, so the "BehaviorMusicPlayer" member creates this
    // class and a lookup by that number finds it.
    static constexpr int TypeNumber = ComponentType::BehaviorMusicPlayer;
    static constexpr const char* TypeName = "BehaviorMusicPlayer";
    float saved = 0.5f;
    int next = 0, previous = 0, mutes = 0;
    FakePlayer() : Component(TypeNumber) {}
    Component* Clone() const override { return new FakePlayer(*this); }
    void Read(const JsonValue& own) { ReadFloat(own, "Saved", saved); }
    bool Next() override { ++next; return true; }
    bool Previous() override { ++previous; return true; }
    void ToggleMute() override { ++mutes; }
    float SavedVolume() const override { return saved; }
    void SetSavedVolume(float volume) override { saved = volume; }
};

class MusicControlTest : public UiWorld {
protected:
    void SetUp() override {
        // Registered before the base SetUp, so anything that creates managers from there on
        // already gets the fake.
        ComponentRegistry::OverrideMaker(FakePlayer::TypeName, &MakeManager<ComponentManager<FakePlayer>>);
        UiWorld::SetUp();
    }
    void TearDown() override {
        UiWorld::TearDown();
        // Cleared last, so the override outlives the world that used it but does not leak into
        // other tests.
        ComponentRegistry::ClearOverrides();
    }
};

TEST_F(MusicControlTest, EachKindActsOnThePlayerWhenClicked) {
    struct Case {
        const char* member;  // the control's JSON
        float savedBefore;
        int clicks;
        float savedAfter;
        int next, previous, mutes;
    };
    // One volume click moves the saved volume by 0.1 and stops at 0 and 0.8: 0.3 becomes 0.5 after
    // two clicks, while 0.75 becomes 0.8 and stays there on the second.
    const Case cases[] = {
        {R"("BehaviorMusicControl": {"Type": "VolumeUp"})", 0.75f, 1, 0.8f, 0, 0, 0},
        {R"("BehaviorMusicControl": {"Type": "VolumeUp"})", 0.75f, 2, 0.8f, 0, 0, 0},
        {R"("BehaviorMusicControl": {"Type": "VolumeUp"})", 0.3f, 2, 0.5f, 0, 0, 0},
        {R"("BehaviorMusicControl": {"Type": "VolumeDown"})", 0.05f, 1, 0.0f, 0, 0, 0},
        {R"("BehaviorMusicControl": {"Type": "VolumeDown"})", 0.0f, 1, 0.0f, 0, 0, 0},
        {R"("BehaviorMusicControl": {"Type": "Skip"})", 0.5f, 2, 0.5f, 2, 0, 0},
        {R"("BehaviorMusicControl": {"Type": "Back"})", 0.5f, 1, 0.5f, 0, 1, 0},
        {R"("BehaviorMusicControl": {"Type": "Mute"})", 0.5f, 1, 0.5f, 0, 0, 1},
        {R"("BehaviorMusicControl": {"Type": "Louder"})", 0.5f, 1, 0.5f, 0, 0, 1},  // unknown: mute
        {R"("BehaviorMusicControl": {})", 0.5f, 1, 0.5f, 0, 0, 1},
        {R"("BehaviorMusicControl": true, "Type": "Skip")", 0.5f, 1, 0.5f, 1, 0, 0},  // the type on the object
    };
    for (const Case& c : cases) {
        const std::string player = "MusicPlayer", control = Unique("Control");
        WriteDocument(player, R"({"Name": "MusicPlayer", "BehaviorMusicPlayer": {}})");
        WriteButton(control, 0.0f, 0.0f, c.member);
        WriteScene("Scene_Music", {player, control});
        Start("Scene_Music");
        auto* fake = static_cast<FakePlayer*>(Find("Scene_Music", "MusicPlayer")->FindComponent(FakePlayer::TypeNumber));
        ASSERT_NE(fake, nullptr);
        // Set after Start, because reading the empty player object leaves the default of 0.5.
        fake->saved = c.savedBefore;
        MouseAtWorld(0.0f, 0.0f);
        // Press and release each get their own frame, so a row with two clicks delivers two
        // separate presses.
        for (int i = 0; i < c.clicks; ++i) {
            Press();
            Frame();
            Release();
            Frame();
        }
        EXPECT_NEAR(fake->saved, c.savedAfter, 1e-6f) << c.member << " x" << c.clicks;
        EXPECT_EQ(fake->next, c.next) << c.member;
        EXPECT_EQ(fake->previous, c.previous) << c.member;
        EXPECT_EQ(fake->mutes, c.mutes) << c.member;
        // The next case starts a scene of the same name, so this one has to go first.
        scenes->DiscardScene("Scene_Music");
    }
}

TEST_F(MusicControlTest, AControlShiftsItsTextAndWorksWithoutAPlayer) {
    WriteButton("Lonely", 0.0f, 0.0f, R"("BehaviorMusicControl": {"Type": "Skip"})");
    WriteScene("Scene_Music", {"Lonely"});
    Start("Scene_Music");
    GameObject* lonely = Find("Scene_Music", "Lonely");
    EXPECT_FLOAT_EQ(lonely->Get<Sprite>()->textOffsetX, -10.0f);
    MouseAtWorld(0.0f, 0.0f);
    Press();
    Frame();
    EXPECT_TRUE(lonely->Get<BehaviorButton>()->pressed) << "the click arrived and found no player";
}

}  // namespace
