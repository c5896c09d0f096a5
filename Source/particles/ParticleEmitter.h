#pragma once
#include "engine/Keys.h"
#include "objects/ComponentType.h"
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "objects/DescribedComponent.h"

class GameObject;
class Graphics;
class SceneSystem;
struct SpriteSource;

// Decides when and where particles appear. Particles are "ParticleBase" objects spawned into
// the current scene; they move by their own physics and draw by their own sprite, and the
// particle system ages them.
class ParticleEmitter : public DescribedComponent<ParticleEmitter> {
public:
    static constexpr int TypeNumber = ComponentType::ParticleEmitter;
    static constexpr const char* TypeName = "ParticleEmitter";
    static constexpr int DebugKey = Key::Num9;
    static constexpr float DefaultZ = 35.0f;
    static constexpr float Gravity = -500.0f;

    enum Shape { Unknown = -1, Circle = 0, Cone = 1, Rectangle = 2, Edge = 3 };

    // Where a new particle starts and how it moves.
    struct Launch {
        Vec2 position;
        Vec2 velocity;
        Vec2 scale;
    };

    std::string name;
    bool playing = false;
    bool looping = false;
    float duration = 0.0f;
    bool prewarm = false;
    int maxParticles = 0;
    float frequency = 0.0f;
    bool useGravity = false;
    int shapeType = Circle;
    Vec2 offset;
    float width = 0.0f;
    float height = 0.0f;
    float radius = 0.0f;
    float angle = 0.0f;
    float rotation = 0.0f;
    float length = 0.0f;
    float lifeTime = 2.0f;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    Vec2 direction;
    Vec2 startScale;
    Vec2 endScale;
    float scaleVariance = 0.0f;
    Vec4 startColor{1.0f, 1.0f, 1.0f, 0.0f};
    Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startAlpha = 1.0f;
    float endAlpha = 1.0f;
    float spin = 0.0f;
    std::string textureName;
    float particleZ = DefaultZ;

    float remaining = 0.0f;
    float spawnTimer = 0.0f;
    // Ids of the live particles' objects, oldest first: a particle's record may be freed
    // (its scene went away) before this list hears of it, so it is looked up when used.
    std::vector<int> particles;
    bool debugDraw = false;

    template <typename V>
    void Describe(V& v) {
        v.Text("Name", name);
        v.Bool("PlayOnAwake", playing);
        v.Dumped("playing", playing);
        v.Bool("Looping", looping);
        v.Float("Duration", duration);
        v.Bool("Prewarm", prewarm);
        v.Int("MaxParticles", maxParticles);
        v.Float("Frequency", frequency);
        v.Bool("UseGravity", useGravity);
        // The shape by name; a preset may change it while the game runs.
        std::string shape = ShapeName(shapeType);
        if (v.Fixed("Type", shape)) SetShape(shape);
        v.Vector("Offset", offset);
        v.Float("Width", width);
        v.Float("Height", height);
        v.Float("Radius", radius);
        v.Float("Angle", angle);
        v.Float("Rotation", rotation);
        v.Float("Length", length);
        v.Float("Particle_LifeTime", lifeTime);
        // A variance is read only beside the value it varies.
        const bool speedRead = v.Float("Particle_Speed", speed);
        if (speedRead || !V::Reads()) v.Float("Particle_SpeedVariance", speedVariance);
        v.Vector("Particle_Direction", direction);
        const bool scaleRead = v.Vector("Particle_StartScale", startScale);
        v.Vector("Particle_EndScale", endScale);
        if (scaleRead || !V::Reads()) v.Float("Particle_ScaleVariance", scaleVariance);
        v.Color("Particle_StartColor", startColor);
        v.Color("Particle_EndColor", endColor);
        v.Float("Particle_StartAlpha", startAlpha);
        v.Float("Particle_EndAlpha", endAlpha);
        v.Float("Particle_Rotation", spin);
        v.Float("Particle_Z", particleZ);
        v.Fixed("Particle_Texture", textureName);
        v.State("remaining", remaining);
        v.State("liveParticles", static_cast<int>(particles.size()));
    }

    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;
    void Draw() override;

    // A start for one particle from the shape centred on `centre`; draws from the generator.
    Launch NextLaunch(const Vec2& centre);
    // Starts the emitter over from its full duration: the one-shot bursts of gameplay.
    void Burst() {
        playing = true;
        remaining = duration;
    }
    // The particles whose objects still exist, oldest first.
    std::vector<GameObject*> LiveParticles() const;
    // Spawns one particle now (when a scene can take it).
    void SpawnParticle();
    // The owner's translation plus `offset`.
    Vec2 Centre() const;
    // Makes the random draws repeatable.
    void Seed(unsigned seed) { random.engine.seed(seed); }

    static int ShapeFromName(const std::string& shapeName);
    static const char* ShapeName(int shape);
    // The shape of that name; an unknown one traces and starts particles at the centre.
    void SetShape(const std::string& shapeName);

private:
    // A copied emitter gets a fresh seed, so clones of one archetype do not spray alike. Seeds
    // come from the particles' random source, so seeding that repeats every emitter made after.
    struct Generator {
        std::mt19937 engine{NextSeed()};
        Generator() = default;
        Generator(const Generator&) : engine(NextSeed()) {}
        Generator& operator=(const Generator&) = delete;
        static unsigned NextSeed();
    };

    // Uniform between the two bounds, in either order.
    float Uniform(float a, float b);

    Generator random;
    Graphics* graphics = nullptr;
    SceneSystem* scenes = nullptr;
    // The sprite source each new particle shows, made once per texture name and template
    // source and shared by the particles (a few: one per preset the emitter has shown).
    struct ParticleSource {
        std::shared_ptr<const SpriteSource> basis;
        std::shared_ptr<const SpriteSource> made;
    };
    std::shared_ptr<const SpriteSource> ParticleSourceFor(const std::shared_ptr<const SpriteSource>& basis);
    std::vector<ParticleSource> particleSources;
    static constexpr size_t kParticleSources = 8;
};
