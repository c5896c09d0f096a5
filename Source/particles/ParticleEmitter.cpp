#include "particles/ParticleEmitter.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InspectFields.h"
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
constexpr const char* kShapeNames[4] = {"Circle", "Cone", "Rectangle", "Edge"};

bool ReadVec2(const JsonValue& own, const char* key, Vec2& out) {
    std::array<float, 2> v{out.x, out.y};
    if (!ReadFloats(own, key, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadVec4(const JsonValue& own, const char* key, Vec4& out) {
    std::array<float, 4> v{out.x, out.y, out.z, out.w};
    if (!ReadFloats(own, key, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace

int ParticleEmitter::ShapeFromName(const std::string& shapeName) {
    for (int i = 0; i < 4; ++i) {
        if (shapeName == kShapeNames[i]) return i;
    }
    return Unknown;
}

const char* ParticleEmitter::ShapeName(int shape) { return shape >= 0 && shape < 4 ? kShapeNames[shape] : ""; }

void ParticleEmitter::Read(const JsonValue& own) {
    ReadString(own, "Name", name);
    ReadBool(own, "PlayOnAwake", playing);
    ReadBool(own, "Looping", looping);
    ReadFloat(own, "Duration", duration);
    ReadBool(own, "Prewarm", prewarm);
    ReadInt(own, "MaxParticles", maxParticles);
    ReadFloat(own, "Frequency", frequency);
    ReadBool(own, "UseGravity", useGravity);
    std::string shape;
    if (ReadString(own, "Type", shape)) {
        shapeType = ShapeFromName(shape);
        if (shapeType == Unknown) {
            TraceError("ParticleEmitter", "Read", "Unknown shape \"" + shape + "\"; particles start at the centre");
        }
    }
    ReadVec2(own, "Offset", offset);
    ReadFloat(own, "Width", width);
    ReadFloat(own, "Height", height);
    ReadFloat(own, "Radius", radius);
    ReadFloat(own, "Angle", angle);
    ReadFloat(own, "Rotation", rotation);
    ReadFloat(own, "Length", length);
    ReadFloat(own, "Particle_LifeTime", lifeTime);
    if (ReadFloat(own, "Particle_Speed", speed)) ReadFloat(own, "Particle_SpeedVariance", speedVariance);
    ReadVec2(own, "Particle_Direction", direction);
    if (ReadVec2(own, "Particle_StartScale", startScale)) ReadFloat(own, "Particle_ScaleVariance", scaleVariance);
    ReadVec2(own, "Particle_EndScale", endScale);
    ReadVec4(own, "Particle_StartColor", startColor);
    ReadVec4(own, "Particle_EndColor", endColor);
    ReadFloat(own, "Particle_StartAlpha", startAlpha);
    ReadFloat(own, "Particle_EndAlpha", endAlpha);
    ReadFloat(own, "Particle_Rotation", spin);
    ReadString(own, "Particle_Texture", textureName);
    ReadFloat(own, "Particle_Z", particleZ);
}

void ParticleEmitter::Write(JsonValue& object, JsonDocument::AllocatorType& allocator) {
    if (!object.IsObject()) return;
    auto ownIt = object.FindMember(TypeName);
    if (ownIt == object.MemberEnd() || !ownIt->value.IsObject()) return;
    JsonValue& own = ownIt->value;
    // Only members the file already has are rewritten.
    auto slot = [&](const char* key) -> JsonValue* {
        auto it = own.FindMember(key);
        return it == own.MemberEnd() ? nullptr : &it->value;
    };
    auto number = [&](const char* key, double value) {
        if (JsonValue* v = slot(key)) v->SetDouble(value);
    };
    auto flag = [&](const char* key, bool value) {
        if (JsonValue* v = slot(key)) v->SetBool(value);
    };
    auto text = [&](const char* key, const std::string& value) {
        if (JsonValue* v = slot(key)) v->SetString(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator);
    };
    auto floats = [&](const char* key, std::initializer_list<float> values) {
        JsonValue* v = slot(key);
        if (!v) return;
        v->SetArray();
        for (float f : values) v->PushBack(static_cast<double>(f), allocator);
    };
    text("Name", name);
    flag("PlayOnAwake", playing);
    flag("Looping", looping);
    number("Duration", duration);
    flag("Prewarm", prewarm);
    if (JsonValue* v = slot("MaxParticles")) v->SetInt(maxParticles);
    number("Frequency", frequency);
    flag("UseGravity", useGravity);
    text("Type", ShapeName(shapeType));
    floats("Offset", {offset.x, offset.y});
    number("Width", width);
    number("Height", height);
    number("Radius", radius);
    number("Angle", angle);
    number("Rotation", rotation);
    number("Length", length);
    number("Particle_LifeTime", lifeTime);
    number("Particle_Speed", speed);
    number("Particle_SpeedVariance", speedVariance);
    floats("Particle_Direction", {direction.x, direction.y});
    floats("Particle_StartScale", {startScale.x, startScale.y});
    floats("Particle_EndScale", {endScale.x, endScale.y});
    number("Particle_ScaleVariance", scaleVariance);
    floats("Particle_StartColor", {startColor.x, startColor.y, startColor.z, startColor.w});
    floats("Particle_EndColor", {endColor.x, endColor.y, endColor.z, endColor.w});
    number("Particle_StartAlpha", startAlpha);
    number("Particle_EndAlpha", endAlpha);
    number("Particle_Rotation", spin);
    text("Particle_Texture", textureName);
    number("Particle_Z", particleZ);
}

void ParticleEmitter::Init() {
    // First, so that the prewarm updates below do not come back here.
    Component::Init();
    Engine& engine = GetEngine();
    if (Input* input = engine.Get<Input>()) input->AddListenerEvent(this, DebugKey, KeyPressed);
    graphics = FindGraphics();
    scenes = SceneSystem::Instance();
    if (auto* system = engine.Get<ParticleSystem>()) system->Register(this);
    if (particleZ == 0.0f) particleZ = DefaultZ;
    if (!prewarm) return;
    const int steps = static_cast<int>(std::ceil(lifeTime * 30.0f));
    for (int i = 0; i < steps; ++i) {
        Update(kPrewarmStep);
        // The particles move without ageing, so they are all still alive when play starts.
        for (GameObject* particle : LiveParticles()) {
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
            while (spawnTimer >= interval) {
                spawnTimer -= interval;
                if (static_cast<int>(particles.size()) < maxParticles) SpawnParticle();
            }
        }
    }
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
            const float hi = lo + static_cast<float>(static_cast<int>(angle) % 360) * kDegrees;
            for (float a : {lo, hi}) graphics->DrawArrow(c, {c.x + 100.0f * std::cos(a), c.y + 100.0f * std::sin(a)}, colour, 4.0f);
            break;
        }
        default: graphics->DrawCircle(c, colour, 16.0f); break;
    }
}

bool ParticleEmitter::ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const {
    state.AddMember("playing", playing, allocator);
    state.AddMember("remaining", static_cast<double>(remaining), allocator);
    state.AddMember("liveParticles", static_cast<int>(particles.size()), allocator);
    return true;
}

unsigned ParticleEmitter::Generator::NextSeed() {
    return RandomSource::For(RandomSource::Purpose::Particles).Next();
}

std::vector<GameObject*> ParticleEmitter::LiveParticles() const {
    std::vector<GameObject*> live;
    const GameObjectManager* objects = GameObjectManager::Instance();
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

Vec2 ParticleEmitter::Centre() const {
    Vec2 c = offset;
    if (const auto* transform = Sibling<Transform>()) {
        c.x += transform->translation.x;
        c.y += transform->translation.y;
    }
    return c;
}

ParticleEmitter::Launch ParticleEmitter::NextLaunch(const Vec2& centre) {
    const float s = speed + Uniform(-speedVariance, speedVariance);
    Launch launch;
    launch.position = centre;
    auto along = [&](float radians) { launch.velocity = {std::cos(radians) * s, std::sin(radians) * s}; };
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
            const float t = (Uniform(0.0f, 1.0f) - 0.5f) * length;
            launch.position.x += t * std::cos(theta);
            launch.position.y += t * std::sin(theta);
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
        const float v = Uniform(-scaleVariance, scaleVariance);
        launch.scale.x += v;
        launch.scale.y += v;
    }
    return launch;
}

void ParticleEmitter::SpawnParticle() {
    if (!scenes) scenes = SceneSystem::Instance();
    if (!scenes) return;
    const Scene* scene = scenes->CurrentScene();
    if (!scene) return;
    GameObject* particle = scenes->SpawnObject(scene->name, "ParticleBase");
    if (!particle) return;

    auto* sprite = particle->Get<Sprite>();
    if (sprite && !textureName.empty()) {
        if (!sprite->source) {
            sprite->source = std::make_unique<SpriteSource>();
            sprite->source->numRows = 1;
            sprite->source->numCols = 1;
        }
        sprite->source->textureName = textureName;
        // Looked up once per texture name, not once per particle.
        if (textureFor != textureName || !texture) {
            if (!graphics) graphics = FindGraphics();
            texture = graphics ? graphics->GetTexture(textureName) : 0;
            textureFor = textureName;
        }
        sprite->source->texture = texture;
    }

    const Launch launch = NextLaunch(Centre());
    if (auto* transform = particle->Get<Transform>()) {
        transform->translation = {launch.position.x, launch.position.y, particleZ};
        transform->scale = launch.scale;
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

void ParticleEmitter::Inspect() {
    using namespace InspectFields;
    Text("Name", name);
    Bool("PlayOnAwake", playing);
    Bool("Looping", looping);
    Float("Duration", duration);
    Bool("Prewarm", prewarm);
    Int("MaxParticles", maxParticles);
    Float("Frequency", frequency);
    Bool("UseGravity", useGravity);
    Show("Type", ShapeName(shapeType));
    Vector("Offset", offset);
    Float("Width", width);
    Float("Height", height);
    Float("Radius", radius);
    Float("Angle", angle);
    Float("Rotation", rotation);
    Float("Length", length);
    Float("Particle_LifeTime", lifeTime);
    Float("Particle_Speed", speed);
    Float("Particle_SpeedVariance", speedVariance);
    Vector("Particle_Direction", direction);
    Vector("Particle_StartScale", startScale);
    Vector("Particle_EndScale", endScale);
    Float("Particle_ScaleVariance", scaleVariance);
    Float("Particle_StartAlpha", startAlpha);
    Float("Particle_EndAlpha", endAlpha);
    Float("Particle_Rotation", spin);
    Float("Particle_Z", particleZ);
    Show("Particle_Texture", textureName);
    Show("Remaining", remaining);
    Show("Live Particles", static_cast<int>(particles.size()));
}
