/*
 * Steps the particles of registered emitters through their life. Update runs once per step and
 * hands each emitter to Age, which finds its particles by id, blends their look towards the
 * emitter's end values, and drops ids whose objects are gone or finished. Particles are removed by
 * setting their destroyed flag, not by deleting them here. The emitter list holds plain pointers,
 * so ForgetListener must run while the emitter still exists.
 */
#include "particles/ParticleSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/Transform.h"
#include "particles/ParticleEmitter.h"
#include "scenes/Scene.h"
#include "scenes/SceneSystem.h"

namespace {

bool operator!=(const Vec2& a, const Vec2& b) { return a.x != b.x || a.y != b.y; }
bool operator!=(const Vec4& a, const Vec4& b) { return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w; }

// Gives exactly a at t = 0 and b at t = 1; from 1 to 3 at t = 0.25 it gives 1.5.
float Blend(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vec2 Blend(const Vec2& a, const Vec2& b, float t) { return {Blend(a.x, b.x, t), Blend(a.y, b.y, t)}; }
Vec4 Blend(const Vec4& a, const Vec4& b, float t) {
    return {Blend(a.x, b.x, t), Blend(a.y, b.y, t), Blend(a.z, b.z, t), Blend(a.w, b.w, t)};
}

}  // namespace

void ParticleSystem::Register(ParticleEmitter* emitter) {
    if (std::find(emitters.begin(), emitters.end(), emitter) == emitters.end()) emitters.push_back(emitter);
}

void ParticleSystem::ForgetListener(IListener* listener) {
    auto it = std::find_if(emitters.begin(), emitters.end(),
                           [listener](ParticleEmitter* e) { return static_cast<IListener*>(e) == listener; });
    if (it == emitters.end()) return;
    // The ids are needed to find the objects, so the particles are marked before the list is
    // cleared.
    for (GameObject* particle : (*it)->LiveParticles()) particle->destroyed = true;
    (*it)->particles.clear();
    emitters.erase(it);
}

void ParticleSystem::Update(float dt) {
    const SceneSystem* scenes = GetEngine().Get<SceneSystem>();
    const Scene* current = scenes ? scenes->CurrentScene() : nullptr;
    // Without an active current scene, particles neither age nor expire; they hold their state
    // until it resumes.
    if (!current || !current->active) return;
    for (size_t i = 0; i < emitters.size(); ++i) Age(*emitters[i], dt);
}

void ParticleSystem::Age(ParticleEmitter& emitter, float dt) {
    // A particle destroyed from elsewhere (its scene went away, its record with it) is only
    // dropped.
    // The survivors are written back over the same list, so ageing takes no memory.
    const GameObjectManager* objects = emitter.owner ? emitter.owner->objectManager : nullptr;
    const size_t count = emitter.particles.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        GameObject* particle = objects ? objects->FindById(emitter.particles[i]) : nullptr;
        if (!particle || particle->destroyed) continue;
        // With a lifeTime of 2 and an age of 0.5, t is 0.25. A lifeTime of zero or less goes
        // straight to the end values and avoids the division.
        const float t = emitter.lifeTime > 0.0f ? std::min(particle->age / emitter.lifeTime, 1.0f) : 1.0f;
        auto* transform = particle->Get<Transform>();
        auto* sprite = particle->Get<Sprite>();
        if (transform && emitter.startScale != emitter.endScale) {
            transform->scale = Blend(emitter.startScale, emitter.endScale, t);
            transform->dirty = true;
        }
        // Equal start and end values mean no blending, so whatever the sprite already has is left
        // alone.
        if (sprite && emitter.startColor != emitter.endColor) sprite->color = Blend(emitter.startColor, emitter.endColor, t);
        if (sprite && emitter.startAlpha != emitter.endAlpha) sprite->alpha = Blend(emitter.startAlpha, emitter.endAlpha, t);
        if (transform && emitter.spin != 0.0f) {
            transform->rotation += emitter.spin * dt;
            transform->dirty = true;
        }
        // Age grows after the blend, so a particle at age 0 shows the start values for one step.
        particle->age += dt;
        if (particle->age <= emitter.lifeTime) {
            emitter.particles[kept++] = particle->id;
        } else {
            particle->destroyed = true;
        }
    }
    emitter.particles.resize(kept);
}
