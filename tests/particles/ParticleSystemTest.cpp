/*
 * Follows particles through their life and checks what each update leaves on them: blended scale,
 * colour and alpha, turned rotation, age and removal. The fixture's Load writes a one-object
 * scene, seeds its emitter and starts it; SpawnParticle then adds a particle and
 * particleSystem->Update moves it on. The emitter keeps its particles as ids, which LiveParticles
 * turns into objects. A particle that has ended can still be read until scenes.Update purges it,
 * and some tests rely on that.
 */
#include "particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "particles/ParticleWorld.h"

namespace {

using ParticleSystemTest = ParticleWorld;

// The blend factor is age / life, so with a life of 2 s and 1 s steps it is 0, 0.5 and 1. Rotation
// is not blended: each step adds 90 degrees per second times the step, so it is already 90 after
// the first update.
TEST_F(ParticleSystemTest, ParticlesBlendFromStartToEndOverTheirLife) {
    ASSERT_NE(Load(R"("ParticleEmitter": {"Particle_LifeTime": 2, "Particle_StartScale": [10, 20],
        "Particle_EndScale": [30, 40], "Particle_StartColor": [1, 0, 0, 1], "Particle_EndColor": [0, 0, 1, 0],
        "Particle_StartAlpha": 1, "Particle_EndAlpha": 0, "Particle_Rotation": 90})"),
              nullptr);
    emitter->SpawnParticle();
    ASSERT_EQ(emitter->particles.size(), 1u);
    GameObject* p = emitter->LiveParticles()[0];
    const auto* t = p->Get<Transform>();
    const auto* s = p->Get<Sprite>();
    // Each step blends at the age the particle had before it, then ages it by 1 s.
    struct Case {
        const char* when;
        float scaleX, scaleY, red, blue, alpha, rotation, age;
        bool destroyed;
    };
    for (const Case& c : {Case{"start", 10, 20, 1, 0, 1, 90, 1, false}, Case{"middle", 20, 30, 0.5f, 0.5f, 0.5f, 180, 2, false},
                          Case{"end", 30, 40, 0, 1, 0, 270, 3, true}}) {
        // The third call starts at age 2, so it still applies the full end values before it ages
        // the particle to 3 and drops it from the emitter's list.
        particleSystem->Update(1.0f);
        EXPECT_FLOAT_EQ(t->scale.x, c.scaleX) << c.when;
        EXPECT_FLOAT_EQ(t->scale.y, c.scaleY) << c.when;
        EXPECT_FLOAT_EQ(s->color.x, c.red) << c.when;
        EXPECT_FLOAT_EQ(s->color.z, c.blue) << c.when;
        EXPECT_FLOAT_EQ(s->alpha, c.alpha) << c.when;
        EXPECT_FLOAT_EQ(t->rotation, c.rotation) << c.when;
        EXPECT_FLOAT_EQ(p->age, c.age) << c.when;
        EXPECT_EQ(p->destroyed, c.destroyed) << c.when;
        EXPECT_EQ(emitter->particles.size(), c.destroyed ? 0u : 1u) << c.when;
    }
}

TEST_F(ParticleSystemTest, EqualStartAndEndValuesLeaveWhatTheParticleWasGiven) {
    ASSERT_NE(Load(R"("ParticleEmitter": {"Particle_StartScale": [10, 10], "Particle_EndScale": [10, 10],
        "Particle_ScaleVariance": 5, "Particle_StartAlpha": 0.5, "Particle_EndAlpha": 0.5})"),
              nullptr);
    emitter->SpawnParticle();
    GameObject* p = emitter->LiveParticles().at(0);
    // The variance is drawn at random, so the scale the particle really got is recorded instead of
    // expecting 10.
    const Vec2 given = p->Get<Transform>()->scale;
    // The document sets no colours, so start and end colour match and this value must survive the
    // update.
    p->Get<Sprite>()->color = {0.1f, 0.2f, 0.3f, 0.4f};
    particleSystem->Update(0.5f);
    EXPECT_EQ(p->Get<Transform>()->scale.x, given.x);
    EXPECT_EQ(p->Get<Sprite>()->color.y, 0.2f);
    EXPECT_EQ(p->Get<Sprite>()->alpha, 0.5f);
    EXPECT_EQ(p->Get<Transform>()->rotation, 0.0f);
    // Once start and end differ, the blend replaces the drawn variance.
    emitter->endScale = {20.0f, 20.0f};
    // The age before this step is 0.5 s, so the factor is 0.5 / 2 = 0.25 and the scale 10 + (20 -
    // 10) * 0.25 = 12.5.
    particleSystem->Update(0.5f);
    EXPECT_FLOAT_EQ(p->Get<Transform>()->scale.x, 12.5f) << "a quarter of the default 2 s life";
}

TEST_F(ParticleSystemTest, AParticleGoesInTheUpdateWhereItsAgeFirstPassesItsLife) {
    ASSERT_NE(Load(R"("ParticleEmitter": {"Particle_LifeTime": 1})"), nullptr);
    emitter->SpawnParticle();
    GameObject* first = emitter->LiveParticles().at(0);
    // Steps of 0.5 are exact in binary floating point, so the ages can be compared with EXPECT_EQ
    // right on the boundary.
    particleSystem->Update(0.5f);
    // Born half a second later, these two are exactly 1 s old when the first reaches 1.5, so they
    // stay.
    emitter->SpawnParticle();
    emitter->SpawnParticle();
    GameObject* second = emitter->LiveParticles().at(1);
    GameObject* third = emitter->LiveParticles().at(2);
    struct Case {
        float age;
        size_t alive;
    };
    // The first particle's age after each 0.5 s step; it stays while its age is exactly 1.
    for (const Case& c : {Case{1.0f, 3}, Case{1.5f, 2}}) {
        particleSystem->Update(0.5f);
        EXPECT_EQ(first->age, c.age);
        EXPECT_EQ(emitter->particles.size(), c.alive) << c.age;
    }
    EXPECT_TRUE(first->destroyed);
    EXPECT_EQ(emitter->LiveParticles(), (std::vector<GameObject*>{second, third})) << "the others keep their order";
}

TEST_F(ParticleSystemTest, NothingAgesWhileTheCurrentSceneIsPaused) {
    ASSERT_NE(Load(R"("ParticleEmitter": {})"), nullptr);
    emitter->SpawnParticle();
    CurrentScene()->active = false;
    particleSystem->Update(0.5f);
    EXPECT_EQ(emitter->LiveParticles().at(0)->age, 0.0f);
    CurrentScene()->active = true;
    particleSystem->Update(0.5f);
    EXPECT_EQ(emitter->LiveParticles().at(0)->age, 0.5f);
}

TEST_F(ParticleSystemTest, AnEmitterGoingAwayTakesItsParticlesWithIt) {
    ASSERT_NE(Load(R"("ParticleEmitter": {})"), nullptr);
    emitter->SpawnParticle();
    emitter->SpawnParticle();
    // A copy of the ids is needed because the emitter, and its list with it, is gone after the
    // purge.
    const std::vector<int> spawned = emitter->particles;
    ASSERT_EQ(spawned.size(), 2u);
    owner->destroyed = true;
    scenes.Update(0.01f);  // removes the emitter's components, then its particles in the same purge
    EXPECT_TRUE(particleSystem->emitters.empty());
    for (int id : spawned) EXPECT_EQ(objects.FindById(id), nullptr) << "particle " << id;
    EXPECT_EQ(CurrentScene()->objects.size(), 0u);
    particleSystem->Update(0.5f);  // nothing left that could be touched
}

TEST_F(ParticleSystemTest, AnEmitterRegistersOnce) {
    ASSERT_NE(Load(R"("ParticleEmitter": {})"), nullptr);
    // Load has already registered the emitter, as the other tests' updates show, so this second
    // call must add nothing.
    particleSystem->Register(emitter);
    EXPECT_EQ(particleSystem->emitters.size(), 1u);
    EXPECT_EQ(particleSystem->GetName(), "Particle System");
}

}  // namespace
