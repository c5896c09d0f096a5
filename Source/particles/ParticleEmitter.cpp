/*
 * Spawns particles at a steady rate and gives each its start position, velocity, scale and look.
 * Init finds the systems it needs and may run the effect ahead; Update turns elapsed time into
 * SpawnParticle calls, which take a ParticleBase object from the scene system and fill it from
 * NextLaunch. The emitter remembers its particles by id in `particles`, which both caps the
 * spawning and lets LiveParticles find those that still exist.
 */
#include "particles/ParticleEmitter.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/PortableMath.h"
#include "engine/RandomSource.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"
#include "particles/ParticleSystem.h"
#include "physics/Physics.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr float kPrewarmStep = 1.0f / 30.0f;
// A name's position is its shape number, so the order must match the Circle, Cone, Rectangle and
// Edge values the switches below test.
constexpr const char* kShapeNames[4] = {"Circle", "Cone", "Rectangle", "Edge"};

}  // namespace

int ParticleEmitter::ShapeFromName(const std::string& shapeName) {
    for (int i = 0; i < 4; ++i) {
        if (shapeName == kShapeNames[i]) return i;
    }
    return Unknown;
}

const char* ParticleEmitter::ShapeName(int shape) { return shape >= 0 && shape < 4 ? kShapeNames[shape] : ""; }

void ParticleEmitter::SetShape(const std::string& shapeName) {
    shapeType = ShapeFromName(shapeName);
    if (shapeType == Unknown) {
        TraceError("ParticleEmitter", "Read", "Unknown shape \"" + shapeName + "\"; particles start at the centre");
    }
}

void ParticleEmitter::Init() {
    // First, so that the prewarm updates below do not come back here.
    Component::Init();
    Engine& engine = GetEngine();
    if (Input* input = engine.Get<Input>()) input->AddListenerEvent(this, DebugKey, KeyPressed);
    graphics = FindGraphics();
    scenes = GetEngine().Get<SceneSystem>();
    if (auto* system = engine.Get<ParticleSystem>()) system->Register(this);
    // Zero counts as unset, so an emitter cannot ask for depth 0 in its settings.
    if (particleZ == 0.0f) particleZ = DefaultZ;
    if (!prewarm) return;
    // Enough steps of 1/30 s to cover one lifetime, rounded up: 1.5 s takes 45 steps.
    const int steps = static_cast<int>(std::ceil(lifeTime * 30.0f));
    for (int i = 0; i < steps; ++i) {
        Update(kPrewarmStep);
        // The particles move without ageing, so they are all still alive when play starts.
        for (GameObject* particle : LiveParticles()) {
            // A copy, because an Update may change the particle's own component list during the
            // loop.
            const std::vector<Component*> components = particle->components;
            for (Component* component : components) component->Update(kPrewarmStep);
        }
    }
}

void ParticleEmitter::Update(float dt) {
    Component::Update(dt);
    if (playing) {
        spawnTimer += dt;
        // A rate of zero or below never spawns (and would never leave the loop).
        if (frequency > 0.0f) {
            const float interval = 1.0f / frequency;
            // At 20 per second with 0.12 s on the timer, two particles spawn and 0.02 s carries
            // over to the next tick. The interval is used up even at the cap, so a full emitter
            // builds up no backlog to release in a burst later.
            while (spawnTimer >= interval) {
                spawnTimer -= interval;
                if (static_cast<int>(particles.size()) < maxParticles) SpawnParticle();
            }
        }
    }
    // Looping only refills the time; it does not set `playing`, so an emitter that was stopped
    // stays stopped.
    if (looping) {
        remaining = duration;
    } else if (remaining > 0.0f) {
        remaining -= dt;
        if (remaining < 0.0f) playing = false;
    }
}

void ParticleEmitter::OnKey(int key, int event) {
    (void)key;
    (void)event;
    debugDraw = !debugDraw;
}

void ParticleEmitter::Draw() {
    if (!debugDraw || !graphics) return;
    const Vec4 colour{0.2f, 1.0f, 0.4f, 0.5f};
    const Vec2 c = Centre();
    switch (shapeType) {
        case Rectangle: graphics->DrawRect(c, colour, width, height, particleZ); break;
        case Edge: {
            const float theta = rotation * kDegrees;
            const Vec2 half{0.5f * length * std::cos(theta), 0.5f * length * std::sin(theta)};
            graphics->DrawLine({c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}, colour, 4.0f);
            break;
        }
        case Cone: {
            const float lo = rotation * kDegrees;
            // Whole degrees, wrapped at 360, as in NextLaunch: 45.7 opens 45 degrees and 400 opens
            // 40. Keep the two the same, or the arrows stop showing where particles go.
            const float hi = lo + static_cast<float>(static_cast<int>(angle) % 360) * kDegrees;
            for (float a : {lo, hi}) graphics->DrawArrow(c, {c.x + 100.0f * std::cos(a), c.y + 100.0f * std::sin(a)}, colour, 4.0f);
            break;
        }
        default: graphics->DrawCircle(c, colour, 16.0f); break;
    }
}

unsigned ParticleEmitter::Generator::NextSeed() {
    return RandomSource::For(RandomSource::Purpose::Particles).Next();
}

// Shares one source among particles with the same basis and texture instead of making one for
// each. The texture is set on a copy, so the basis keeps its own. When the cache is full its
// oldest entry goes, but sprites still holding that source keep it alive.
std::shared_ptr<const SpriteSource> ParticleEmitter::ParticleSourceFor(const std::shared_ptr<const SpriteSource>& basis) {
    for (auto it = particleSources.begin(); it != particleSources.end(); ++it) {
        if (it->basis != basis || it->made->textureName != textureName) continue;
        if (it->made->texture) return it->made;
        // Not found last time: look again (the texture may have been loaded since).
        particleSources.erase(it);
        // The erase invalidated the iterator, so the loop has to end.
        break;
    }
    auto made = basis ? std::make_shared<SpriteSource>(*basis) : std::make_shared<SpriteSource>();
    if (!basis) {
        made->numRows = 1;
        made->numCols = 1;
    }
    made->textureName = textureName;
    if (!graphics) graphics = FindGraphics();
    made->texture = graphics ? graphics->GetTexture(textureName) : 0;
    if (particleSources.size() >= kParticleSources) particleSources.erase(particleSources.begin());
    particleSources.push_back({basis, made});
    return made;
}

// Ids of freed particles resolve to null and drop out; one only marked destroyed is still returned
// until it is freed.
std::vector<GameObject*> ParticleEmitter::LiveParticles() const {
    std::vector<GameObject*> live;
    const GameObjectManager* objects = owner ? owner->objectManager : nullptr;
    if (!objects) return live;
    for (int id : particles) {
        if (GameObject* particle = objects->FindById(id)) live.push_back(particle);
    }
    return live;
}

float ParticleEmitter::Uniform(float a, float b) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    return a + (b - a) * unit(random.engine);
}

// The offset is added as it stands, neither turned nor scaled with the object; without a Transform
// it is the whole position.
Vec2 ParticleEmitter::Centre() const {
    Vec2 c = offset;
    if (const auto* transform = Sibling<Transform>()) {
        c.x += transform->translation.x;
        c.y += transform->translation.y;
    }
    return c;
}

// The random draws come in a fixed order, speed, shape, then scale, so reordering them changes
// what a given seed produces.
ParticleEmitter::Launch ParticleEmitter::NextLaunch(const Vec2& centre) {
    // With speed 50 and variance 80 this runs from -30 to 130, and a negative value sends the
    // particle backwards.
    const float s = speed + Uniform(-speedVariance, speedVariance);
    Launch launch;
    launch.position = centre;
    auto along = [&](float radians) { launch.velocity = {PortableCos(radians) * s, PortableSin(radians) * s}; };
    switch (shapeType) {
        case Circle: along(Uniform(0.0f, 2.0f * std::numbers::pi_v<float>)); break;
        case Cone: {
            const float lo = rotation * kDegrees;
            const float hi = lo + static_cast<float>(static_cast<int>(angle) % 360) * kDegrees;
            along(Uniform(lo, hi));
            break;
        }
        case Rectangle:
            launch.position.x += Uniform(-0.5f * width, 0.5f * width);
            launch.position.y += Uniform(-0.5f * height, 0.5f * height);
            launch.velocity = {direction.x * s, direction.y * s};
            break;
        case Edge: {
            const float theta = rotation * kDegrees;
            // Centred on the middle: length 200 gives -100 to 100 along the edge.
            const float t = (Uniform(0.0f, 1.0f) - 0.5f) * length;
            launch.position.x += t * PortableCos(theta);
            launch.position.y += t * PortableSin(theta);
            launch.velocity = {direction.x * s, direction.y * s};
            break;
        }
        default:
            // An unknown shape is a point source moving along `direction`.
            launch.velocity = {direction.x * s, direction.y * s};
            break;
    }
    launch.scale = startScale;
    if (scaleVariance != 0.0f) {
        // One value for both axes, added rather than multiplied: 10 by 20 with 3 becomes 13 by 23.
        const float v = Uniform(-scaleVariance, scaleVariance);
        launch.scale.x += v;
        launch.scale.y += v;
    }
    return launch;
}

void ParticleEmitter::SpawnParticle() {
    if (!scenes) scenes = GetEngine().Get<SceneSystem>();
    if (!scenes) return;
    const Scene* scene = scenes->CurrentScene();
    if (!scene) return;
    GameObject* particle = scenes->SpawnObject(scene->name, "ParticleBase");
    if (!particle) return;

    auto* sprite = particle->Get<Sprite>();
    if (sprite && !textureName.empty()) sprite->source = ParticleSourceFor(sprite->source);

    const Launch launch = NextLaunch(Centre());
    if (auto* transform = particle->Get<Transform>()) {
        transform->translation = {launch.position.x, launch.position.y, particleZ};
        transform->scale = launch.scale;
        // The fields are written directly, so the cached matrix must be marked stale by hand.
        transform->dirty = true;
    }
    if (auto* physics = particle->Get<Physics>()) {
        physics->velocity = launch.velocity;
        if (useGravity) physics->acceleration = {0.0f, Gravity};
    }
    if (sprite) {
        sprite->color = startColor;
        sprite->alpha = startAlpha;
    }
    particles.push_back(particle->id);
}
