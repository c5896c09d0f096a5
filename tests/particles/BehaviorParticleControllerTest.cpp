/*
 * Drives the particle controller with player state changes and checks what they do to the emitter
 * on the same object. A change sent through the event system makes the controller apply the
 * landing or grinding preset to the emitter, or stop the sparks; the emitter's Update then spawns
 * particles and the particle system's Update ages them. The presets have to be in the working
 * folder before they are loaded. The last tests need no scene: they load presets, apply one to a
 * bare emitter and read state names from JSON.
 */
#include "particles/BehaviorParticleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Events.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "particles/ParticleWorld.h"
#include "physics/Physics.h"

namespace {

// The two effects' archetype files as the game ships them, into the working folder.
void CopyShippedParticlePresets() {
    // The tests run on the real settings, so a change to either preset file can fail the checks on
    // headings, textures and sizes below.
    for (const char* name : {BehaviorParticleController::landingPreset, BehaviorParticleController::grindingPreset}) {
        WriteDocument(name, ReadWholeFile(std::string(TARNWICK_SOURCE_DIR) + "/Assets/JSONs/" + name + ".json"));
    }
}

// Adds a controller beside the emitter in the one-object scene, so each test only has to send
// changes and step the systems.
class BehaviorParticleControllerTest : public ParticleWorld {
protected:
    // Stays null when the scene or its object failed to load, which is why the tests assert it
    // before use.
    BehaviorParticleController* controller = nullptr;

    void SetUp() override {
        ParticleWorld::SetUp();
        // Comes before Load, which starts the scene and runs every Init.
        CopyShippedParticlePresets();
        // These values return in the expectations: a restart sets the time left to the 0.5
        // duration, and a rate of 20 gives two particles per 0.1 s step. The name "Own" shows that
        // no preset has been applied.
        Load(R"("ParticleEmitter": {"Name": "Own", "Duration": 0.5, "Frequency": 20, "MaxParticles": 100},
                "BehaviorParticleController": {})");
        controller = owner ? owner->Get<BehaviorParticleController>() : nullptr;
    }
    // A field of -1 carries no change. Only the move mode and the direction lock vary here, and
    // the effect is visible as soon as the call returns.
    void Send(int moveMode, int directionLock) {
        events->SendEvent(std::make_shared<event_playerStateChanged>(moveMode, -1, -1, directionLock, -1));
    }
    // Degrees of a particle's start velocity, in [0, 360).
    static float Heading(GameObject* particle) {
        const Vec2 v = particle->Get<Physics>()->velocity;
        const float d = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
        // atan2 gives -180 to 180 degrees, so a velocity straight down comes out as -90 and is
        // returned as 270.
        return d < 0.0f ? d + 360.0f : d;
    }
};

// The lock decides over the move mode when one change carries both: {0, 1} ends with the sparks,
// though 0 alone gives the dust.
TEST_F(BehaviorParticleControllerTest, StateChangesPickTheEffect) {
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->emitter, emitter);
    struct Case {
        int moveMode, lock;
        const char* name;
        bool playing, looping;
        float remaining;
    };
    const Case cases[] = {
        {0, -1, "PlayerLanding", true, false, 0.5f},   // landed
        {1, -1, "Own", false, false, 0.0f},            // took off
        {2, -1, "Own", false, false, 0.0f},            // victory
        {-1, 0, "PlayerGrinding", true, true, 0.5f},   // locked right
        {-1, 1, "PlayerGrinding", true, true, 0.5f},   // locked left
        {-1, 2, "Own", false, false, 0.0f},            // no lock: only the sparks are stopped
        {-1, 5, "Own", false, false, 0.0f},            // not a lock value
        {0, 2, "PlayerLanding", true, false, 0.5f},    // landing without a lock: the dust plays
        {0, 1, "PlayerGrinding", true, true, 0.5f},    // landing on a rail: the sparks win
    };
    for (const Case& c : cases) {
        // Puts the emitter back to an idle state of its own, so a row that should do nothing shows
        // "Own" and cannot pass on what the row before left. It also means a lock of 2 finds no
        // sparks to stop and leaves the time at 0.
        emitter->name = "Own";
        emitter->playing = false;
        emitter->looping = false;
        emitter->remaining = 0.0f;
        Send(c.moveMode, c.lock);
        EXPECT_EQ(emitter->name, c.name) << c.moveMode << "/" << c.lock;
        EXPECT_EQ(emitter->playing, c.playing) << c.moveMode << "/" << c.lock;
        EXPECT_EQ(emitter->looping, c.looping) << c.moveMode << "/" << c.lock;
        EXPECT_FLOAT_EQ(emitter->remaining, c.remaining) << c.moveMode << "/" << c.lock;
        EXPECT_EQ(emitter->frequency, 20.0f) << "rate, count and duration stay the emitter's own";
        EXPECT_EQ(emitter->maxParticles, 100);
        EXPECT_EQ(emitter->duration, 0.5f);
    }
}

TEST_F(BehaviorParticleControllerTest, NoLockStopsTheSparksButNotTheDust) {
    ASSERT_NE(controller, nullptr);
    // Each row: the change that starts an effect, then "no lock" as the speed limit sends it
    // every frame.
    const struct {
        int startMode, startLock;
        const char* name;
        bool playing;
        // A stop leaves -0.1 here, not 0. The dust rows keep the full 0.5 because no Update runs
        // between the two sends.
        float remaining;
    } cases[] = {
        {-1, 0, "PlayerGrinding", false, -0.1f},  // sparks, then the release: stopped
        {-1, 1, "PlayerGrinding", false, -0.1f},
        {0, -1, "PlayerLanding", true, 0.5f},     // dust, then no lock: the burst goes on
        {0, 2, "PlayerLanding", true, 0.5f},      // landing with no lock in the same change
    };
    // Rows need no reset, since each first change applies its preset and restarts the emitter.
    for (const auto& c : cases) {
        Send(c.startMode, c.startLock);
        Send(-1, 2);
        EXPECT_EQ(emitter->name, c.name) << c.startMode << "/" << c.startLock;
        EXPECT_EQ(emitter->playing, c.playing) << c.startMode << "/" << c.startLock;
        EXPECT_FLOAT_EQ(emitter->remaining, c.remaining) << c.startMode << "/" << c.startLock;
    }
    // And the dust is seen: a landing followed by "no lock" every frame still spawns.
    Send(0, 2);
    // Overwritten in each step, not summed, because the emitter's list is not cleared in this
    // loop.
    size_t spawned = 0;
    for (int i = 0; i < 5; ++i) {
        Send(-1, 2);
        emitter->Update(0.1f);
        spawned = emitter->particles.size();
    }
    // Five steps of two would be 10; the bound leaves room for rounding in the spawn timing.
    EXPECT_GE(spawned, 8u);
}

TEST_F(BehaviorParticleControllerTest, LandingSendsOneBurstOfDustUpFromTheFeet) {
    ASSERT_NE(controller, nullptr);
    Send(0, -1);
    size_t spawned = 0;
    for (int i = 0; i < 10; ++i) {  // 1 s in tenths; the burst lasts 0.5 s
        emitter->Update(0.1f);
        spawned += emitter->particles.size();
        // Only the emitter is stepped, so these particles are seen as they were spawned. The
        // dust's 100 degree opening runs from 40 to 140, with straight up in the middle.
        for (GameObject* p : emitter->LiveParticles()) {
            const float heading = Heading(p);
            EXPECT_GE(heading, 40.0f - 1e-3f);
            EXPECT_LE(heading, 140.0f + 1e-3f);
            EXPECT_EQ(p->Get<Sprite>()->source->textureName, "SR_VFX_dustPoof01_v1");
            EXPECT_FLOAT_EQ(p->Get<Sprite>()->alpha, 0.7f);
            // The owner stands at y = 0, so this is the preset's offset alone.
            EXPECT_FLOAT_EQ(p->Get<Transform>()->translation.y, -140.0f);
        }
        emitter->particles.clear();  // count per step only
    }
    EXPECT_FALSE(emitter->playing);
    // 20 per second for half a second; the step that runs the time out still spawns.
    EXPECT_GE(spawned, 10u);
    // Five steps of two give 10; 12 allows for a sixth step.
    EXPECT_LE(spawned, 12u);
}

TEST_F(BehaviorParticleControllerTest, SparksSprayWhileLockedAndFadeOutAfterTheRelease) {
    ASSERT_NE(controller, nullptr);
    Send(-1, 0);
    for (int i = 0; i < 10; ++i) {
        emitter->Update(0.1f);
        particleSystem->Update(0.1f);
    }
    EXPECT_TRUE(emitter->playing) << "looping: a second is past its duration";
    // Ten steps cover two durations, yet the time left still reads full, as looping does not run
    // out.
    EXPECT_FLOAT_EQ(emitter->remaining, 0.5f);
    const size_t live = emitter->particles.size();
    // Ten steps of two give 20, less one for rounding.
    ASSERT_GE(live, 19u);
    for (GameObject* p : emitter->LiveParticles()) {
        EXPECT_EQ(p->Get<Sprite>()->source->textureName, "SR_VFX_spark02_v1");
        // The preset's rotation of 400 is 40 degrees after a full turn, and its opening of 30 ends
        // the cone at 70.
        EXPECT_GE(Heading(p), 40.0f - 1e-3f);
        EXPECT_LE(Heading(p), 70.0f + 1e-3f);
    }

    Send(-1, 2);
    emitter->Update(0.1f);
    particleSystem->Update(0.1f);
    EXPECT_EQ(emitter->particles.size(), live) << "no new sparks, the live ones stay";
    // The last in the list is taken as the newest, so it is well within its 2 s life when its
    // alpha is compared.
    GameObject* youngest = emitter->LiveParticles().back();
    const float alphaBefore = youngest->Get<Sprite>()->alpha;
    for (int i = 0; i < 5; ++i) {
        emitter->Update(0.1f);
        particleSystem->Update(0.1f);
    }
    EXPECT_LT(youngest->Get<Sprite>()->alpha, alphaBefore) << "they fade towards an alpha of 0";
    // With the 0.6 s already stepped since the release, this makes 2.6 s, longer than the life of
    // even the newest spark.
    for (int i = 0; i < 20; ++i) {
        emitter->Update(0.1f);
        particleSystem->Update(0.1f);
    }
    EXPECT_TRUE(emitter->particles.empty()) << "gone after their 2 s life";
    // A particle that has left the emitter's list is marked destroyed, but its record can still be
    // read here.
    EXPECT_TRUE(youngest->destroyed);
}

// The same lock sent twice is not dropped as unchanged. The values spoiled in between show it: the
// scale returns from 1 to the preset's 50 and the time from 0.1 to 0.5.
TEST_F(BehaviorParticleControllerTest, ASecondLockReappliesTheSparksAndRestartsThem) {
    ASSERT_NE(controller, nullptr);
    Send(-1, 1);
    emitter->startScale = {1.0f, 1.0f};
    emitter->playing = false;
    emitter->remaining = 0.1f;
    Send(-1, 1);
    EXPECT_EQ(emitter->startScale.x, 50.0f);
    EXPECT_TRUE(emitter->playing);
    EXPECT_EQ(emitter->remaining, 0.5f);
}

TEST(BehaviorParticleControllerPresets, TheTwoEffectsHoldTheirSettings) {
    ScopedWorkingFolder folder;
    CopyShippedParticlePresets();
    const auto dust = BehaviorParticleController::LoadPreset(BehaviorParticleController::landingPreset);
    const auto sparks = BehaviorParticleController::LoadPreset(BehaviorParticleController::grindingPreset);
    EXPECT_EQ(dust.name, "PlayerLanding");
    EXPECT_EQ(sparks.name, "PlayerGrinding");
    EXPECT_EQ(dust.textureName, "SR_VFX_dustPoof01_v1");
    EXPECT_EQ(sparks.textureName, "SR_VFX_spark02_v1");
    EXPECT_EQ(dust.lifeTime, 0.4f);
    EXPECT_EQ(sparks.lifeTime, 2.0f);
    EXPECT_EQ(dust.offset.y, -140.0f);
    EXPECT_EQ(sparks.offset.y, -100.0f);
    EXPECT_EQ(dust.scaleVariance, 40.0f);
    EXPECT_FLOAT_EQ(sparks.startColor.z, 0.648f);
    EXPECT_EQ(sparks.spin, 90.0f);
    EXPECT_EQ(dust.angle, 100.0f);
    EXPECT_EQ(sparks.angle, 30.0f);
    EXPECT_EQ(dust.length, 10.0f);
    EXPECT_EQ(sparks.length, 75.0f);
    EXPECT_FALSE(dust.looping);
    EXPECT_TRUE(sparks.looping);

    // A bare emitter outside any scene is enough, as Apply only needs the preset and its target.
    ParticleEmitter target;
    BehaviorParticleController::Apply(sparks, target);
    EXPECT_EQ(target.name, "PlayerGrinding");
    EXPECT_EQ(target.shapeType, ParticleEmitter::Cone);
    // The angle is kept as written, not wrapped to 40.
    EXPECT_EQ(target.rotation, 400.0f);
    EXPECT_EQ(target.endAlpha, 0.0f);
    // Checks only the sum of the three sizes, not how it is divided among them.
    EXPECT_EQ(target.width + target.height + target.radius, 450.0f);
}

// Each member has its own table of names, and a missing member or an unknown name such as "Dance"
// gives -1, the same value that means no change in an event.
TEST(BehaviorParticleControllerRead, StateNamesAreStoredAsNumbers) {
    struct Case {
        const char* json;
        // The order matches the numbers in each row: "RailGrind", "p_boostNone", "facingLeft",
        // "inAir" and "noSide" give 4, 2, 1, 1, 2.
        int animState, boost, facing, general, wall;
    };
    // Case is spelled out in each entry because a range-for over a braced list cannot deduce the
    // element type from bare braces.
    for (const Case& c :
         {Case{"{}", -1, -1, -1, -1, -1},
          Case{R"({"ps_animState": "RailGrind", "ps_boostDirection": "p_boostNone", "ps_direction": "facingLeft",
                   "ps_generalState": "inAir", "ps_wallSide": "noSide"})",
               4, 2, 1, 1, 2},
          Case{R"({"ps_animState": "AirNoWall", "ps_boostDirection": "p_boostRight", "ps_direction": "facingRight",
                   "ps_generalState": "onGround", "ps_wallSide": "rightSide"})",
               10, 0, 0, 0, 0},
          Case{R"({"ps_animState": "Dance", "ps_boostDirection": "up", "ps_direction": "", "ps_generalState": "x",
                   "ps_wallSide": "both"})",
               -1, -1, -1, -1, -1}}) {
        // A new controller for each row, so a -1 cannot be hidden by a number read earlier.
        BehaviorParticleController controller;
        controller.Read(ParseJson(c.json));
        EXPECT_EQ(controller.animState, c.animState) << c.json;
        EXPECT_EQ(controller.boostDirection, c.boost) << c.json;
        EXPECT_EQ(controller.facing, c.facing) << c.json;
        EXPECT_EQ(controller.generalState, c.general) << c.json;
        EXPECT_EQ(controller.wallSide, c.wall) << c.json;
    }
}

// A preset file without emitter settings: one trace line naming it, and an effect that
// shows nothing rather than a guess.
TEST(BehaviorParticleControllerPresets, AFileWithoutEmitterSettingsGivesAnEmptyEffectAndATraceLine) {
    ScopedWorkingFolder folder;
    // A missing member and one that is a number instead of an object have to end the same way.
    for (const char* text : {R"({"Name": "PlayerLanding"})", R"({"Name": "PlayerLanding", "ParticleEmitter": 3})"}) {
        WriteDocument("PlayerLanding", text);
        // Created anew in each pass, so the line found below belongs to this text and not to the
        // one before.
        TraceCapture trace;
        const auto dust = BehaviorParticleController::LoadPreset(BehaviorParticleController::landingPreset);
        EXPECT_TRUE(dust.textureName.empty()) << text;
        EXPECT_EQ(dust.lifeTime, 0.0f) << text;
        EXPECT_NE(trace.Text().find("BehaviorParticleController | ERROR | Init | No emitter settings in \"PlayerLanding\""),
                  std::string::npos)
            << text;
    }
}

}  // namespace
