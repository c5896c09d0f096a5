/*
 * Feeds key events straight into the controller and checks which animation the skeleton plays.
 * OnKey starts an animation, Update then lowers the moving and jumping flags from velocity and
 * time, and the skeleton's own update follows it in each frame. Grind mode, the flags and the
 * current animation's name sit in one static record that all controllers use, so the set-up resets
 * it before every test.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "engine/Input.h"
#include "graphics/BehaviorSpineController.h"

using namespace spinefixture;

namespace {

constexpr int keyA = 65, keyD = 68, keyS = 83, keyW = 87;

class BehaviorSpineControllerTest : public GraphicsFixture {
protected:
    std::unique_ptr<ScopedWorkingFolder> folder;  // after the graphics set-up, which reads the shaders
    std::unique_ptr<SpineObject> character;
    BehaviorSpineController controller;

    void SetUp() override {
        GraphicsFixture::SetUp();
        if (HasFatalFailure()) return;
        folder = std::make_unique<ScopedWorkingFolder>();
        WriteRig();
        BehaviorSpineController::shared = {};
        character = std::make_unique<SpineObject>(SpineMember("Controlled"));
        controller.owner = &character->base.object;
        character->base.object.components.push_back(&controller);
        controller.Init();
    }
    void TearDown() override {
        // The skeleton goes first, while the graphics and the rig's folder it was made with are
        // still there.
        character.reset();
        folder.reset();
        GraphicsFixture::TearDown();
    }
    // One frame: the controller's rules, then the skeleton.
    void Frame(float dt, float velocityX) {
        character->physics->velocity.x = velocityX;
        // The controller goes first, so the skeleton's update in the same frame works with its
        // latest choice. The velocity is set by hand and needs no physics step.
        controller.Update(dt);
        character->sprite().Update(dt);
    }
    std::string Playing() const { return spinefixture::Playing(*character->base.sprite->spine); }
};

TEST_F(BehaviorSpineControllerTest, GrindToggleThenHoldingDPlaysRailGrind) {
    controller.OnKey(keyS, KeyPressed);
    EXPECT_TRUE(BehaviorSpineController::shared.grind);
    EXPECT_EQ(Playing(), "Idle");
    controller.OnKey(keyD, KeyHeld);
    EXPECT_EQ(Playing(), "Rail Grind");
    EXPECT_EQ(BehaviorSpineController::shared.currentAnim, "Rail Grind");
    EXPECT_TRUE(BehaviorSpineController::shared.moving);
    // Holding on does not restart it.
    const tarn::skel::TrackEntry* entry = character->spine().state->GetCurrent(0);
    controller.OnKey(keyD, KeyHeld);
    EXPECT_EQ(character->spine().state->GetCurrent(0), entry);
    // Toggled off, the same keys run.
    controller.OnKey(keyS, KeyPressed);
    controller.OnKey(keyA, KeyHeld);
    EXPECT_EQ(Playing(), "Run");
}

TEST_F(BehaviorSpineControllerTest, ReleasingWhileMovingKeepsTheAnimationUntilStoppedAndAnotherEvent) {
    controller.OnKey(keyS, KeyPressed);
    controller.OnKey(keyD, KeyHeld);
    Frame(0.1f, 200.0f);
    controller.OnKey(keyD, KeyReleased);
    EXPECT_EQ(Playing(), "Rail Grind");
    // Standing still only lowers the moving flag; Update leaves the animation as it is. The next
    // release, here of a key that was never held, brings back Idle.
    Frame(0.1f, 0.0f);
    EXPECT_FALSE(BehaviorSpineController::shared.moving);
    EXPECT_EQ(Playing(), "Rail Grind");
    controller.OnKey(keyA, KeyReleased);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_EQ(BehaviorSpineController::shared.currentAnim, "Idle");
}

TEST_F(BehaviorSpineControllerTest, JumpPlaysOnceThenIdleAfterItsTime) {
    controller.OnKey(keyW, KeyPressed);
    EXPECT_EQ(Playing(), "Jump");
    EXPECT_FALSE(character->spine().state->GetCurrent(0)->loop);
    EXPECT_TRUE(BehaviorSpineController::shared.jumping);
    // Moving keys are ignored in the air, and releases keep the jump.
    controller.OnKey(keyD, KeyHeld);
    controller.OnKey(keyD, KeyReleased);
    EXPECT_EQ(Playing(), "Jump");
    // The jump ends after 0.9 s; "Idle" takes over at the next update of the skeleton.
    struct Step {
        float dt;
        const char* playing;
        bool jumping;
    } steps[] = {{0.5f, "Jump", true}, {0.3f, "Jump", true}, {0.2f, "Jump", false}, {0.0f, "Idle", false}};
    // The times add up to 0.5, 0.8 and 1.0 s. The third frame passes 0.9 s and lowers the flag
    // while the track still holds the jump; the empty fourth frame shows Idle.
    for (const Step& step : steps) {
        Frame(step.dt, 0.0f);
        EXPECT_EQ(Playing(), step.playing);
        EXPECT_EQ(BehaviorSpineController::shared.jumping, step.jumping);
    }
    EXPECT_TRUE(character->spine().state->GetCurrent(0)->loop);
    controller.OnKey(keyD, KeyHeld);
    EXPECT_EQ(Playing(), "Run");
}

TEST_F(BehaviorSpineControllerTest, TheStateIsSharedByEveryController) {
    BehaviorSpineController other;
    // This controller has no owner and no Init: the toggle touches only the shared record, so it
    // needs no skeleton.
    other.OnKey(keyS, KeyPressed);
    EXPECT_TRUE(BehaviorSpineController::shared.grind);
    controller.OnKey(keyD, KeyHeld);
    EXPECT_EQ(Playing(), "Rail Grind");
}

TEST_F(BehaviorSpineControllerTest, InitListensForTheMovementKeys) {
    auto* input = AddSystem<Input>();
    BehaviorSpineController listening;
    listening.owner = &character->base.object;
    listening.Init();
    struct Case {
        const Input::Listeners& listeners;
        int key;
    } cases[] = {{input->heldListeners, keyA},     {input->heldListeners, keyD},
                 {input->pressedListeners, keyW},  {input->releasedListeners, keyA},
                 {input->releasedListeners, keyD}, {input->pressedListeners, keyS}};
    for (const Case& c : cases) EXPECT_EQ(c.listeners.count(c.key), 1u) << c.key;
    EXPECT_EQ(input->pressedListeners.count(keyA), 0u);
    // The input system outlives this local controller and would keep a pointer to it.
    input->RemoveListener(&listening);
}

}  // namespace
