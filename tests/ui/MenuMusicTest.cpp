// The menus mute a screen's music while an overlay is open and bring it back after.
#include "audio/ILevelSoundView.h"
#include "audio/SoundGroup.h"
#include "audio/TempoTools.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "ui/BehaviorMenuButton.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

// Stands in for the level sound: a group without a mixer, and a tempo.
class FakeLevelSound : public Component, public ILevelSoundView {
public:
    // Shares the real level sound's type number, so FindComponent(ComponentType::LevelSound)
    // returns this fake and the static_casts in the tests hold.
    static constexpr int TypeNumber = ComponentType::LevelSound;
    static constexpr const char* TypeName = "LevelSound";
    std::shared_ptr<SoundGroup> group = std::make_shared<SoundGroup>();
    FakeLevelSound() : Component(TypeNumber) {}
    // A clone starts with a group of its own and the default tempo of 120; neither is carried over
    // from the source.
    Component* Clone() const override { return new FakeLevelSound(); }
    void Read(const JsonValue&) {}
    SoundGroup* MusicGroup() override { return group.get(); }
    float Tempo() const override { return tempo; }
    float tempo = 120.0f;
};

class MenuMusicTest : public UiWorld {
protected:
    void SetUp() override {
        // The maker is replaced before the base SetUp adds the object manager, so a "LevelSound"
        // member in a test document yields the fake.
        ComponentRegistry::OverrideMaker(FakeLevelSound::TypeName, &MakeManager<ComponentManager<FakeLevelSound>>);
        UiWorld::SetUp();
    }
    void TearDown() override {
        // Reverse order of SetUp: the world goes down while the override still stands, and only
        // then is the override dropped for later tests.
        UiWorld::TearDown();
        ComponentRegistry::ClearOverrides();
    }
};

TEST_F(MenuMusicTest, OptionsMuteTheMenuMusicAndLeavingRestoresIt) {
    WriteDocument("MenuMusicPlayer", R"({"Name": "MenuMusicPlayer", "LevelSound": {}})");
    WriteButton("Open", 0.0f, 0.0f, R"("BehaviorMenuButton": {"ButtonName": "Options", "NextSceneName": "Scene_OptionsMenu"})");
    WriteButton("Back", 0.0f, 0.0f, R"("BehaviorMenuButton": {"ButtonName": "PreviousMenu"})");
    WriteScene("Scene_MainMenu", {"MenuMusicPlayer", "Open"});
    WriteScene("Scene_OptionsMenu", {"Back"});
    Start("Scene_MainMenu");
    SoundGroup* group = static_cast<FakeLevelSound*>(
        Find("Scene_MainMenu", "MenuMusicPlayer")->FindComponent(ComponentType::LevelSound))->MusicGroup();
    // 0.6 differs from full volume, so the last volume check can't pass by a reset to 1.
    group->SetVolume(0.6f);
    Find("Scene_MainMenu", "Open")->Get<BehaviorMenuButton>()->Perform();
    Frame();
    EXPECT_FLOAT_EQ(group->GetVolume(), 0.0f);
    // Muting must leave the old volume in targetVolume, since that is what the way back restores
    // from.
    EXPECT_FLOAT_EQ(group->targetVolume, 0.6f);
    EXPECT_FALSE(scenes->FindScene("Scene_MainMenu")->active);
    Frame();
    Find("Scene_OptionsMenu", "Back")->Get<BehaviorMenuButton>()->Perform();
    Frame();
    EXPECT_FLOAT_EQ(group->GetVolume(), 0.6f);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene_MainMenu"});
}

// Each row: the overlay opened from a level and what the level's music object is called.
TEST_F(MenuMusicTest, LeavingAnOverlayBringsALevelsMusicBackAtItsVolumeAndTempo) {
    const struct {
        const char* scene;
        const char* musicObject;
        float tempo;  // the level music's
        float gridAfter;  // the beat grid's tempo after BACK, set to 90 by the overlay
    } rows[] = {
        {"Scene_LevelOne", "MusicPlayer", 128.0f, 128.0f},
        {"Scene_Tutorial", "Object_LevelMusic", 104.0f, 104.0f},
        {"Scene_LevelTwo", "MusicPlayer", 0.0f, 90.0f},  // no tempo: the grid is left alone
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        TempoTools grid;
        const std::string back = Unique("Back"), music = Unique("Music");
        // The document's file name is unique to the row, but the object inside carries the row's
        // plain name, which is what Find looks up below.
        WriteDocument(music, std::string(R"({"Name": ")") + row.musicObject + R"(", "LevelSound": {}})");
        WriteButton(back, 0.0f, 0.0f, R"("BehaviorMenuButton": {"ButtonName": "PreviousMenu"})");
        WriteScene(row.scene, {music});
        WriteScene("Scene_OptionsMenu", {back});
        Start(row.scene);
        auto* level = static_cast<FakeLevelSound*>(Find(row.scene, row.musicObject)->FindComponent(ComponentType::LevelSound));
        level->tempo = row.tempo;
        // The level is put straight into the muted state, volume 0 with 0.7 held as the target,
        // because LoadScene below opens the overlay without pressing a button. A volume of 0.7 at
        // the end can therefore only have come from the target.
        level->group->targetVolume = 0.7f;
        level->group->SetVolume(0.0f);
        scenes->LoadScene("Scene_OptionsMenu");
        Frame();
        // Set once the overlay is up, so the grid has lost the level's tempo: the first row must
        // go from 90 back to 128, while the row with tempo 0 must stay at 90.
        grid.SetTempo(90.0f);
        Find("Scene_OptionsMenu", back)->Get<BehaviorMenuButton>()->Perform();
        Frame();
        EXPECT_FLOAT_EQ(level->group->GetVolume(), 0.7f);
        EXPECT_FLOAT_EQ(grid.tempo, row.gridAfter);
        // The beat length has to follow the tempo: 60 / 128 = 0.46875 seconds in the first row.
        EXPECT_FLOAT_EQ(grid.beatLength, 60.0f / row.gridAfter);
        scenes->UnloadScene(row.scene);
        Frame();
    }
}

}  // namespace
