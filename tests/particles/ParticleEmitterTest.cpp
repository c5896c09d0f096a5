/*
 * Tests a particle emitter from reading its settings to the particles it leaves in a scene.
 * Reading, writing and launching are checked on bare emitters, while spawning, timing and
 * prewarming need the particle world, where Load creates an owner with an initialised emitter. A
 * launch is the random part, giving a position, velocity and scale; a spawn turns one launch into
 * an object in the current scene. Update counts the play time and spawns at the set frequency, but
 * ageing and removing particles is the particle system's work, so tests about expiry have to step
 * both.
 */
#include "particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <GLFW/glfw3.h>

#include "engine/Input.h"
#include "engine/RandomSource.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "particles/ParticleWorld.h"
#include "physics/Physics.h"

namespace {

using ParticleEmitterTest = ParticleWorld;

// Maps a direction to the range from 0 to 360, since atan2 alone would give -90 for straight down
// where the tables need 270.
float Degrees(const Vec2& v) {
    float d = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
    return d < 0.0f ? d + 360.0f : d;
}
float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TEST(ParticleEmitterRead, EverySettingIsReadAndMissingOnesKeepTheirDefaults) {
    ParticleEmitter full;
    // Most numbers here are different from one another, so a setting stored in the wrong field
    // shows up in the checks below.
    full.Read(ParseJson(R"({"Name": "Dust", "PlayOnAwake": true, "Looping": true, "Duration": 3, "Prewarm": true,
        "MaxParticles": 7, "Frequency": 12, "UseGravity": true, "Type": "Edge", "Offset": [1, 2], "Width": 3,
        "Height": 4, "Radius": 5, "Angle": 6, "Rotation": 7, "Length": 8, "Particle_LifeTime": 9,
        "Particle_Speed": 10, "Particle_SpeedVariance": 11, "Particle_Direction": [12, 13],
        "Particle_StartScale": [14, 15], "Particle_EndScale": [16, 17], "Particle_ScaleVariance": 18,
        "Particle_StartColor": [0.1, 0.2, 0.3, 0.4], "Particle_EndColor": [0.5, 0.6, 0.7, 0.8],
        "Particle_StartAlpha": 0.25, "Particle_EndAlpha": 0.75, "Particle_Rotation": 19,
        "Particle_Texture": "Spark", "Particle_Z": 20})"));
    EXPECT_EQ(full.name, "Dust");
    // PlayOnAwake has no field of its own in these checks: it shows as an emitter that is already
    // playing.
    EXPECT_TRUE(full.playing && full.looping && full.prewarm && full.useGravity);
    EXPECT_EQ(full.duration, 3.0f);
    EXPECT_EQ(full.maxParticles, 7);
    EXPECT_EQ(full.frequency, 12.0f);
    EXPECT_EQ(full.shapeType, ParticleEmitter::Edge);
    EXPECT_EQ(full.offset.x + full.offset.y, 3.0f);
    // The six settings are 3, 4, 5, 6, 7 and 8, which add up to 33.
    EXPECT_EQ(full.width + full.height + full.radius + full.angle + full.rotation + full.length, 33.0f);
    EXPECT_EQ(full.lifeTime, 9.0f);
    EXPECT_EQ(full.speed, 10.0f);
    EXPECT_EQ(full.speedVariance, 11.0f);
    EXPECT_EQ(full.direction.y, 13.0f);
    EXPECT_EQ(full.startScale.x, 14.0f);
    EXPECT_EQ(full.endScale.y, 17.0f);
    EXPECT_EQ(full.scaleVariance, 18.0f);
    EXPECT_FLOAT_EQ(full.startColor.w, 0.4f);
    EXPECT_FLOAT_EQ(full.endColor.x, 0.5f);
    EXPECT_EQ(full.startAlpha, 0.25f);
    EXPECT_EQ(full.endAlpha, 0.75f);
    EXPECT_EQ(full.spin, 19.0f);
    EXPECT_EQ(full.textureName, "Spark");
    EXPECT_EQ(full.particleZ, 20.0f);

    ParticleEmitter bare;
    // Both variances come without the value they vary, so they are dropped. The numeric Type is
    // not taken as a shape number, although 2 would be the rectangle.
    bare.Read(ParseJson(R"({"Particle_SpeedVariance": 4, "Particle_ScaleVariance": 5, "Type": 2})"));
    EXPECT_FALSE(bare.playing);
    EXPECT_EQ(bare.lifeTime, 2.0f);
    EXPECT_EQ(bare.particleZ, 35.0f);
    EXPECT_EQ(bare.startAlpha, 1.0f);
    EXPECT_EQ(bare.startColor.w, 0.0f);
    EXPECT_EQ(bare.speedVariance, 0.0f) << "needs Particle_Speed";
    EXPECT_EQ(bare.scaleVariance, 0.0f) << "needs Particle_StartScale";
    EXPECT_EQ(bare.shapeType, ParticleEmitter::Circle) << "a non-string type keeps the default";
}

// Names are matched with their exact case, so circle is as unknown as Star. An unknown name gives
// -1, whereas a Type that is not a string leaves the default of 0, the circle.
TEST(ParticleEmitterRead, ShapeNamesMapToTheirNumbers) {
    struct Case {
        const char* name;
        int expected;
    };
    for (const Case& c : {Case{"Circle", 0}, Case{"Cone", 1}, Case{"Rectangle", 2}, Case{"Edge", 3}, Case{"circle", -1},
                          Case{"Star", -1}}) {
        ParticleEmitter e;
        e.Read(ParseJson((std::string(R"({"Type": ")") + c.name + "\"}").c_str()));
        EXPECT_EQ(e.shapeType, c.expected) << c.name;
    }
}

// Write takes the whole document and looks for the emitter's member in it, whereas Read is given
// that member alone. The shape goes back as its name, not its number, and a key that was not
// there, such as Duration, is not added.
TEST(ParticleEmitterWrite, OnlyExistingMembersAreRewritten) {
    ParticleEmitter e;
    e.Read(ParseJson(R"({"Frequency": 4, "Type": "Cone"})"));
    e.frequency = 8.0f;
    e.shapeType = ParticleEmitter::Rectangle;
    e.startScale = {3.0f, 4.0f};
    rapidjson::Document doc = ParseJson(R"({"ParticleEmitter": {"Frequency": 4, "Type": "Cone", "Particle_StartScale": [0, 0]}})");
    e.Write(doc, doc.GetAllocator());
    const JsonValue& own = doc["ParticleEmitter"];
    EXPECT_EQ(own["Frequency"].GetFloat(), 8.0f);
    EXPECT_STREQ(own["Type"].GetString(), "Rectangle");
    EXPECT_EQ(own["Particle_StartScale"][1].GetFloat(), 4.0f);
    EXPECT_FALSE(own.HasMember("Duration"));
}

TEST_F(ParticleEmitterTest, InitTurnsADepthOfZeroIntoTheDefaultAndRegisters) {
    // Load also initialises the emitter, and that is the step which replaces the depth and enters
    // it in the particle system's list.
    ASSERT_NE(Load(R"("ParticleEmitter": {"Particle_Z": 0})"), nullptr);
    EXPECT_EQ(emitter->particleZ, 35.0f);
    EXPECT_EQ(particleSystem->emitters, std::vector<ParticleEmitter*>{emitter});
}

TEST_F(ParticleEmitterTest, ItsDebugKeySwitchesTheOutlineOnAndOff) {
    Input* input = AddSystem<Input>();
    ASSERT_NE(Load(R"("ParticleEmitter": {})"), nullptr);
    struct Case {
        int key;
        bool expected;
    };
    // The rows build on one another: the debug key turns the outline on, another key leaves it on,
    // and the debug key turns it off again.
    for (const Case& c : {Case{ParticleEmitter::DebugKey, true}, Case{GLFW_KEY_D, true}, Case{ParticleEmitter::DebugKey, false}}) {
        input->OnKeyAction(c.key, GLFW_PRESS);
        // The release is sent too, because it must not count as a second switch.
        input->OnKeyAction(c.key, GLFW_RELEASE);
        EXPECT_EQ(emitter->debugDraw, c.expected) << c.key;
    }
}

TEST_F(ParticleEmitterTest, ShapesStartParticlesWithinTheirBounds) {
    // The owner stands at (100, 50) and every shape is offset by (10, 20): E = (110, 70).
    struct Case {
        const char* shape;
        std::function<float(const ParticleEmitter::Launch&)> measure;  // the drawn quantity
        float lo, hi;
        std::function<bool(const ParticleEmitter::Launch&)> fixedPart;  // what must not vary
    };
    // Circles and cones emit from a single point, so only the heading may vary.
    const auto atCentre = [](const ParticleEmitter::Launch& l) {
        return std::abs(l.position.x - 110.0f) < 1e-3f && std::abs(l.position.y - 70.0f) < 1e-3f;
    };
    const auto speedIs100 = [](const ParticleEmitter::Launch& l) { return std::abs(Length(l.velocity) - 100.0f) < 1e-2f; };
    // The direction is used at its given length, not normalised: a speed of 100 along (0, 2) gives
    // 200.
    const auto alongDirection = [](const ParticleEmitter::Launch& l) { return l.velocity.x == 0.0f && l.velocity.y == 200.0f; };
    // Rectangles and edges are centred on E: a width of 200 spans x from 10 to 210, and an edge of
    // length 60 at rotation 0 spans 80 to 140. A cone opens from its rotation by its angle, both
    // brought into one turn: 400 becomes 40, so an angle of 100 ends at 140. An angle of 420.9
    // counts as 60 whole degrees, so that cone runs from -30 to 30.
    const Case cases[] = {
        {R"("Type": "Circle")", [](auto& l) { return Degrees(l.velocity); }, 0.0f, 360.0f,
         [&](auto& l) { return atCentre(l) && speedIs100(l); }},
        {R"("Type": "Cone", "Rotation": 400, "Angle": 100)", [](auto& l) { return Degrees(l.velocity); }, 40.0f, 140.0f,
         [&](auto& l) { return atCentre(l) && speedIs100(l); }},
        {R"("Type": "Cone", "Rotation": -30, "Angle": 420.9)", [](auto& l) { return Degrees(l.velocity) > 180 ? Degrees(l.velocity) - 360 : Degrees(l.velocity); },
         -30.0f, 30.0f, [&](auto& l) { return atCentre(l) && speedIs100(l); }},
        {R"("Type": "Rectangle", "Width": 200, "Height": 100)", [](auto& l) { return l.position.x; }, 10.0f, 210.0f,
         [&](auto& l) { return l.position.y >= 20.0f && l.position.y <= 120.0f && alongDirection(l); }},
        {R"("Type": "Rectangle", "Width": 200, "Height": 100)", [](auto& l) { return l.position.y; }, 20.0f, 120.0f,
         [&](auto& l) { return alongDirection(l); }},
        {R"("Type": "Edge", "Length": 100, "Rotation": 90)", [](auto& l) { return l.position.y; }, 20.0f, 120.0f,
         [&](auto& l) { return std::abs(l.position.x - 110.0f) < 1e-3f && alongDirection(l); }},
        {R"("Type": "Edge", "Length": 60, "Rotation": 0)", [](auto& l) { return l.position.x; }, 80.0f, 140.0f,
         [&](auto& l) { return std::abs(l.position.y - 70.0f) < 1e-3f && alongDirection(l); }},
    };
    for (const Case& c : cases) {
        ParticleEmitter e;
        e.Read(ParseJson((std::string("{") + c.shape +
                          R"(, "Offset": [10, 20], "Particle_Speed": 100, "Particle_Direction": [0, 2]})").c_str()));
        // A fixed seed makes the 400 draws the same on each run, so the spread check cannot fail
        // by chance.
        e.Seed(7u);
        // Start beyond any possible value, so that the first draw replaces both.
        float seenLo = 1e9f, seenHi = -1e9f;
        for (int i = 0; i < 400; ++i) {
            // The centre passed in already contains the offset. NextLaunch does not add the Offset
            // setting again, or the bounds would be off by (10, 20).
            const ParticleEmitter::Launch l = e.NextLaunch({110.0f, 70.0f});
            const float m = c.measure(l);
            ASSERT_GE(m, c.lo - 1e-2f) << c.shape;
            ASSERT_LE(m, c.hi + 1e-2f) << c.shape;
            ASSERT_TRUE(c.fixedPart(l)) << c.shape << " at " << l.position.x << "," << l.position.y;
            seenLo = std::min(seenLo, m);
            seenHi = std::max(seenHi, m);
        }
        // Staying inside the bounds is not enough, since a constant would do that. For the
        // rectangle's width of 200 the draws have to spread over more than 180.
        EXPECT_GT(seenHi - seenLo, 0.9f * (c.hi - c.lo)) << c.shape << ": draws should fill the range";
    }
}

TEST(ParticleEmitterLaunch, SeedingTheParticlesSourceRepeatsEmittersMadeAfterIt) {
    RandomSource& source = RandomSource::For(RandomSource::Purpose::Particles);
    const JsonDocument settings = ParseJson(R"({"Type": "Rectangle", "Width": 200, "Height": 100})");
    // Each row: whether the source is seeded again before the second emitter and its copy.
    for (bool reseed : {true, false}) {
        // An emitter takes its seed from this source when it is made. After seeding, the first
        // emitter gets the first seed and its copy the second, so the order in which the four are
        // made matters.
        source.Seed(42u);
        ParticleEmitter first;
        first.Read(settings);
        ParticleEmitter firstCopy(first);  // a copy draws a seed of its own
        // With the source seeded again, the second pair receives the same two seeds as the first
        // pair; without it, the source simply runs on and they get later ones.
        if (reseed) source.Seed(42u);
        ParticleEmitter second;
        second.Read(settings);
        ParticleEmitter secondCopy(second);
        bool same = true, copiesSame = true, copyLikeOriginal = true;
        // The pairs have to agree in all 20 draws to count as the same; a single difference clears
        // the flag for good.
        for (int i = 0; i < 20; ++i) {
            const ParticleEmitter::Launch l1 = first.NextLaunch({}), l2 = second.NextLaunch({});
            const ParticleEmitter::Launch c1 = firstCopy.NextLaunch({}), c2 = secondCopy.NextLaunch({});
            same = same && l1.position.x == l2.position.x && l1.position.y == l2.position.y;
            copiesSame = copiesSame && c1.position.x == c2.position.x && c1.position.y == c2.position.y;
            copyLikeOriginal = copyLikeOriginal && c1.position.x == l1.position.x;
        }
        EXPECT_EQ(same, reseed) << "reseeded " << reseed;
        EXPECT_EQ(copiesSame, reseed) << "reseeded " << reseed;
        EXPECT_FALSE(copyLikeOriginal) << "clones of one archetype do not spray alike";
    }
}

TEST(ParticleEmitterLaunch, SpeedAndScaleVarianceStayWithinTheirRange) {
    ParticleEmitter e;
    // The variance reaches to both sides: speeds lie in 100 plus or minus 20, and the horizontal
    // scale in 50 plus or minus 10.
    e.Read(ParseJson(R"({"Type": "Rectangle", "Particle_Speed": 100, "Particle_SpeedVariance": 20,
        "Particle_Direction": [1, 0], "Particle_StartScale": [50, 30], "Particle_ScaleVariance": 10})"));
    e.Seed(3u);
    for (int i = 0; i < 200; ++i) {
        const ParticleEmitter::Launch l = e.NextLaunch({});
        ASSERT_GE(l.velocity.x, 80.0f);
        ASSERT_LE(l.velocity.x, 120.0f);
        ASSERT_GE(l.scale.x, 40.0f);
        ASSERT_LE(l.scale.x, 60.0f);
        // The two scales start 20 apart, at 50 and 30, and stay so. Separate draws for each axis
        // would change the particle's proportions.
        ASSERT_FLOAT_EQ(l.scale.x - l.scale.y, 20.0f) << "one value is added to both";
    }
}

// The owner stands at (100, 200) and the offset is (5, -5), which puts the particle at (105, 195).
// The rectangle is given no width or height, so the position can be compared exactly.
TEST_F(ParticleEmitterTest, ASpawnedParticleTakesTheEmittersStartValues) {
    ASSERT_NE(Load(R"("ParticleEmitter": {"Type": "Rectangle", "Offset": [5, -5], "UseGravity": true,
        "Particle_Speed": 10, "Particle_Direction": [1, 1], "Particle_StartScale": [20, 30],
        "Particle_StartColor": [0.5, 0.4, 0.3, 0.2], "Particle_StartAlpha": 0.6, "Particle_Texture": "Spark",
        "Particle_Z": 12})", 100.0f, 200.0f),
              nullptr);
    // Called directly, since a spawn does not depend on the emitter playing.
    emitter->SpawnParticle();
    ASSERT_EQ(emitter->particles.size(), 1u);
    GameObject* p = emitter->LiveParticles()[0];
    EXPECT_EQ(p->name, "ParticleBase");
    // The particle is in the scene's object list as soon as the call returns.
    EXPECT_NE(std::find(CurrentScene()->objects.begin(), CurrentScene()->objects.end(), p), CurrentScene()->objects.end());
    const auto* t = p->Get<Transform>();
    EXPECT_EQ(t->translation.x, 105.0f);
    EXPECT_EQ(t->translation.y, 195.0f);
    EXPECT_EQ(t->translation.z, 12.0f);
    EXPECT_EQ(t->scale.y, 30.0f);
    EXPECT_TRUE(t->dirty);
    const auto* physics = p->Get<Physics>();
    EXPECT_EQ(physics->velocity.x, 10.0f);
    // UseGravity shows as a downward acceleration of 500 on the particle, while its start velocity
    // remains speed times direction.
    EXPECT_EQ(physics->acceleration.y, -500.0f);
    const auto* sprite = p->Get<Sprite>();
    EXPECT_FLOAT_EQ(sprite->color.x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->alpha, 0.6f);
    ASSERT_NE(sprite->source, nullptr);
    EXPECT_EQ(sprite->source->textureName, "Spark");
    EXPECT_EQ(p->age, 0.0f);
}

TEST_F(ParticleEmitterTest, NoSceneToTakeParticlesMeansNoneAreSpawned) {
    ASSERT_NE(Load(R"("ParticleEmitter": {})"), nullptr);
    // A scene that is about to be unloaded takes no new objects, so the spawn has to give up
    // without leaving an entry in the emitter's list.
    CurrentScene()->unloadRequested = true;
    emitter->SpawnParticle();
    EXPECT_TRUE(emitter->particles.empty());
}

TEST_F(ParticleEmitterTest, FrequencySpawnsOnePerIntervalAndCarriesTheRest) {
    ASSERT_NE(Load(R"("ParticleEmitter": {"MaxParticles": 100})"), nullptr);
    struct Case {
        float frequency, dt;
        size_t spawned;
        float carried;
    };
    // At 10 per second the interval is 0.1 s: a step of 0.25 s spawns 2 and carries 0.05 s over. A
    // frequency of 0 spawns nothing, and the timer just collects the whole second.
    for (const Case& c : {Case{10.0f, 0.25f, 2, 0.05f}, Case{10.0f, 0.05f, 0, 0.05f}, Case{4.0f, 1.0f, 4, 0.0f},
                          Case{0.0f, 1.0f, 0, 1.0f}}) {
        // Particles and timer are cleared for each row, so the carried time of one row does not
        // add a spawn to the next.
        emitter->particles.clear();
        emitter->spawnTimer = 0.0f;
        emitter->frequency = c.frequency;
        emitter->playing = true;
        emitter->Update(c.dt);
        EXPECT_EQ(emitter->particles.size(), c.spawned) << c.frequency << " per s, dt " << c.dt;
        EXPECT_NEAR(emitter->spawnTimer, c.carried, 1e-5f) << c.frequency << " per s, dt " << c.dt;
    }
    emitter->playing = false;
    emitter->particles.clear();
    emitter->Update(1.0f);
    EXPECT_TRUE(emitter->particles.empty()) << "a stopped emitter spawns nothing";
}

TEST_F(ParticleEmitterTest, MaxParticlesHoldsSpawningUntilParticlesExpire) {
    ASSERT_NE(Load(R"("ParticleEmitter": {"PlayOnAwake": true, "Frequency": 10, "MaxParticles": 3, "Particle_LifeTime": 0.5})"),
              nullptr);
    // One second at 10 per second would give 10 particles, but the limit stops it at 3.
    emitter->Update(1.0f);
    EXPECT_EQ(emitter->particles.size(), 3u);
    EXPECT_LT(emitter->spawnTimer, 0.1f) << "the timer runs down even when nothing spawns";
    emitter->Update(0.2f);
    EXPECT_EQ(emitter->particles.size(), 3u);
    // Two steps are needed: after the first the particles are 0.3 s old, still within their life
    // of 0.5 s.
    particleSystem->Update(0.3f);
    particleSystem->Update(0.3f);  // ages 0.6 > 0.5: all gone
    EXPECT_TRUE(emitter->particles.empty());
    // Exactly one new particle appears, for the one interval that passed. Had the timer kept the
    // time spent at the limit, the emitter would fill up in one go.
    emitter->Update(0.1f);
    EXPECT_EQ(emitter->particles.size(), 1u);
}

TEST_F(ParticleEmitterTest, PlayTimeRunsDownUnlessLooping) {
    ASSERT_NE(Load(R"("ParticleEmitter": {"Duration": 1})"), nullptr);
    struct Case {
        bool looping;
        float startRemaining;
        int steps;
        float expectedRemaining;
        bool stillPlaying;
    };
    // Steps of 0.25 s are exact in binary floating point.
    for (const Case& c : {Case{true, 0.0f, 10, 1.0f, true}, Case{true, -0.1f, 1, 1.0f, true},
                          Case{false, 0.9f, 2, 0.4f, true}, Case{false, 0.9f, 4, -0.1f, false},
                          Case{false, 0.9f, 6, -0.1f, false}, Case{false, 0.0f, 6, 0.0f, true}}) {
        emitter->looping = c.looping;
        emitter->remaining = c.startRemaining;
        emitter->playing = true;
        for (int i = 0; i < c.steps; ++i) emitter->Update(0.25f);
        EXPECT_NEAR(emitter->remaining, c.expectedRemaining, 1e-5f) << c.looping << " " << c.startRemaining << " " << c.steps;
        EXPECT_EQ(emitter->playing, c.stillPlaying) << c.looping << " " << c.startRemaining << " " << c.steps;
    }
}

TEST_F(ParticleEmitterTest, PrewarmFillsTheEmitterAtInitWithoutAgeingItsParticles) {
    struct Case {
        bool prewarm;
        size_t minimum, maximum;
    };
    // Ten per second with a life of 1 s allows about 10 live particles; 9 is accepted because of
    // rounding in the spawn timer.
    for (const Case& c : {Case{false, 0, 0}, Case{true, 9, 10}}) {
        // Removes the scene of the previous row. Unloading is only requested here, and the update
        // that follows carries it out.
        scenes.UnloadScene("Scene_Particles");
        scenes.Update(0.0f);
        const std::string prewarm = c.prewarm ? "true" : "false";
        // Each row has its own object name, because an archetype that was read once is reused by
        // name and the second row would get the settings of the first.
        ASSERT_NE(Load(R"("ParticleEmitter": {"PlayOnAwake": true, "Prewarm": )" + prewarm +
                           R"(, "Frequency": 10, "MaxParticles": 100, "Particle_LifeTime": 1, "Type": "Rectangle",
                          "Particle_Speed": 100, "Particle_Direction": [1, 0]})",
                       0.0f, 0.0f, "Object_Prewarm_" + prewarm),
                  nullptr);
        const std::vector<GameObject*> ps = emitter->LiveParticles();
        EXPECT_GE(ps.size(), c.minimum) << c.prewarm;
        EXPECT_LE(ps.size(), c.maximum) << c.prewarm;
        for (size_t i = 0; i < ps.size(); ++i) {
            // The ages are back at 0, so prewarmed particles still have their full life before
            // them when play begins.
            EXPECT_EQ(ps[i]->age, 0.0f);
            // Their physics ran: the older a particle, the farther it has flown.
            if (i > 0) {
                EXPECT_GT(ps[i - 1]->Get<Transform>()->translation.x, ps[i]->Get<Transform>()->translation.x);
            }
        }
        if (!ps.empty()) {
            // The oldest has flown for almost a second at 100 per second, so it must be more than
            // 80 away from its start.
            EXPECT_GT(ps.front()->Get<Transform>()->translation.x, 80.0f);
        }
    }
}

TEST_F(ParticleEmitterTest, ReportStateGivesPlayTimeAndLiveParticles) {
    ASSERT_NE(Load(R"("ParticleEmitter": {"PlayOnAwake": true, "Duration": 2})"), nullptr);
    // Set by hand, and no update follows, so the report has to return exactly this time.
    emitter->remaining = 1.5f;
    emitter->SpawnParticle();
    emitter->SpawnParticle();
    // Has to be a JSON object from the start, since members can only be added to an object.
    rapidjson::Document doc(rapidjson::kObjectType);
    ASSERT_TRUE(emitter->ReportState(doc, doc.GetAllocator()));
    EXPECT_TRUE(doc["playing"].GetBool());
    EXPECT_EQ(doc["remaining"].GetFloat(), 1.5f);
    EXPECT_EQ(doc["liveParticles"].GetInt(), 2);
}

}  // namespace
