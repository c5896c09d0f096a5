// The results screen's buttons send up particles for the stars earned.
#include "objects/ComponentManager.h"
#include "objects/ComponentRegistry.h"
#include "particles/ParticleEmitter.h"
#include "ui/BehaviorMenuButton.h"
#include "ui/IResultsStars.h"
#include "ui/UiWorld.h"

namespace {

using namespace ui_world;

// Supplies a star count chosen by the archetype, in place of the real component whose number and
// name it takes.
class FakeStars : public Component, public IResultsStars {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorResultsScreenStars;
    static constexpr const char* TypeName = "BehaviorResultsScreenStars";
    int count = 0;
    FakeStars() : Component(TypeNumber) {}
    // The copy carries count along, so a clone keeps the Count that was read from the archetype.
    Component* Clone() const override { return new FakeStars(*this); }
    void Read(const JsonValue& own) { ReadInt(own, "Count", count); }
    int Stars() const override { return count; }
};

class ResultsButtonTest : public UiWorld {
protected:
    void SetUp() override {
        // Must be in place before the world builds its object manager, and outlasts it in
        // TearDown.
        ComponentRegistry::OverrideMaker(FakeStars::TypeName, &MakeManager<ComponentManager<FakeStars>>);
        UiWorld::SetUp();
    }
    void TearDown() override {
        UiWorld::TearDown();
        ComponentRegistry::ClearOverrides();
    }
};

TEST_F(ResultsButtonTest, TheStarsSetTheParticleRateWhenMotionIsAllowed) {
    struct Case {
        const char* buttonName;
        int stars;
        bool motion;
        bool playing;
        float frequency;
    };
    // One and three stars give 2 per star, 2 and 6, but six stars give 45 and not 12. With motion
    // off nothing plays even at five stars, and "Continue" stays still with motion on because it
    // is not one of the win buttons.
    const Case cases[] = {
        {"WinContinue", 3, true, true, 6.0f},  {"WinRestart", 1, true, true, 2.0f},
        {"WinExit", 6, true, true, 45.0f},     {"WinContinue", 5, false, false, 0.0f},
        {"Continue", 5, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        Options().motion = c.motion;
        // The document name changes with each row so that the new Count is read, while the Name
        // inside stays the same.
        const std::string stars = Unique("Object_ResultsScreenStars");
        WriteDocument(stars, "{\"Name\": \"Object_ResultsScreenStars\", \"BehaviorResultsScreenStars\": {\"Count\": " +
                                 std::to_string(c.stars) + "}}");
        const std::string button = Unique("Results");
        WriteButton(button, 0.0f, 0.0f,
                    "\"ParticleEmitter\": {\"Duration\": 1.5}, \"BehaviorMenuButton\": {\"ButtonName\": \"" +
                        std::string(c.buttonName) + "\", \"NextSceneName\": \"Scene_MainMenu\"}");
        WriteScene("Scene_Win", {stars, button});
        Start("Scene_Win");
        auto* emitter = Find("Scene_Win", button)->Get<ParticleEmitter>();
        // Ends the test before the checks below would dereference null.
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->playing, c.playing) << c.buttonName << " " << c.stars;
        EXPECT_FLOAT_EQ(emitter->frequency, c.frequency) << c.buttonName << " " << c.stars;
        if (c.playing) {
            // Start has already run a frame of 1/60 second, yet the full Duration is still left.
            EXPECT_FLOAT_EQ(emitter->remaining, 1.5f);
        }
        // Each row loads its own pair of objects under this scene name.
        scenes->DiscardScene("Scene_Win");
    }
}

}  // namespace
