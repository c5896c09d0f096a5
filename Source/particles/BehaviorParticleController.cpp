/*
 * Switches one sibling emitter between two effects as player state events arrive. Init subscribes,
 * finds the emitter and loads both presets; OnEvent then picks one, and Play copies it into the
 * emitter and restarts it. The emitter's name, overwritten by each Apply, doubles as the record of
 * which effect was started last.
 */
#include "particles/BehaviorParticleController.h"

#include <initializer_list>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/Trace.h"
#include "particles/ParticleEmitter.h"
#include "scenes/JsonDocuments.h"

namespace {

constexpr int kGrounded = 0;
constexpr int kLockRight = 0;
constexpr int kLockLeft = 1;
constexpr int kNoLock = 2;
// Below zero, so the emitter's countdown, which runs only while `remaining` is positive, has
// nothing left to do.
constexpr float kStopped = -0.1f;

}  // namespace

// Gives the position of the first match: "facingLeft" in the list facingRight, facingLeft is 1.
int BehaviorParticleController::IndexOf(const std::string& name, std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* each : names) {
        if (name == each) return i;
        ++i;
    }
    return -1;
}

BehaviorParticleController::Preset BehaviorParticleController::LoadPreset(const std::string& documentName) {
    // The effect is an emitter's settings in its own archetype file, read as any emitter's.
    const JsonDocument document = LoadDocument(documentName);
    const JsonValue* own = document.IsObject() ? JsonObject(document, ParticleEmitter::TypeName) : nullptr;
    if (!own) {
        TraceError(TypeName, "Init", "No emitter settings in \"" + documentName + "\"; the effect shows nothing");
        return {};
    }
    // A temporary emitter does the parsing, so presets get the same keys and defaults as real
    // emitters. Its Init is not called, so it registers nowhere and spawns nothing.
    ParticleEmitter read;
    read.Read(*own);
    Preset p;
    p.name = read.name;
    p.textureName = read.textureName;
    p.lifeTime = read.lifeTime;
    p.speed = read.speed;
    p.speedVariance = read.speedVariance;
    p.direction = read.direction;
    p.startScale = read.startScale;
    p.endScale = read.endScale;
    p.scaleVariance = read.scaleVariance;
    p.startColor = read.startColor;
    p.endColor = read.endColor;
    p.startAlpha = read.startAlpha;
    p.endAlpha = read.endAlpha;
    p.spin = read.spin;
    p.particleZ = read.particleZ;
    p.shapeType = read.shapeType;
    p.width = read.width;
    p.height = read.height;
    p.radius = read.radius;
    p.angle = read.angle;
    p.rotation = read.rotation;
    p.length = read.length;
    p.looping = read.looping;
    p.offset = read.offset;
    return p;
}

// Settings that Preset has no field for, such as duration, frequency and maxParticles, stay as the
// emitter has them, so both effects share them. A new setting has to be added to Preset,
// LoadPreset and here to take effect.
void BehaviorParticleController::Apply(const Preset& preset, ParticleEmitter& target) {
    target.name = preset.name;
    target.textureName = preset.textureName;
    target.lifeTime = preset.lifeTime;
    target.speed = preset.speed;
    target.speedVariance = preset.speedVariance;
    target.direction = preset.direction;
    target.startScale = preset.startScale;
    target.endScale = preset.endScale;
    target.scaleVariance = preset.scaleVariance;
    target.startColor = preset.startColor;
    target.endColor = preset.endColor;
    target.startAlpha = preset.startAlpha;
    target.endAlpha = preset.endAlpha;
    target.spin = preset.spin;
    target.particleZ = preset.particleZ;
    target.shapeType = preset.shapeType;
    target.width = preset.width;
    target.height = preset.height;
    target.radius = preset.radius;
    target.angle = preset.angle;
    target.rotation = preset.rotation;
    target.length = preset.length;
    target.looping = preset.looping;
    target.offset = preset.offset;
}

void BehaviorParticleController::Init() {
    Component::Init();
    if (auto* events = GetEngine().Get<EventSystem>()) events->AddListener(EventPlayerStateChanged, this);
    emitter = Sibling<ParticleEmitter>();
    // Read once here, so starting an effect later only copies values.
    landing = LoadPreset(landingPreset);
    grinding = LoadPreset(grindingPreset);
}

void BehaviorParticleController::Play(const Preset& preset) {
    Apply(preset, *emitter);
    emitter->remaining = emitter->duration;
    emitter->playing = true;
}

void BehaviorParticleController::OnEvent(std::shared_ptr<event_base> event) {
    // Play uses `emitter` unchecked, so a missing sibling must end here.
    if (!event || event->type != EventPlayerStateChanged || !emitter) return;
    const auto& change = static_cast<const event_playerStateChanged&>(*event);
    if (change.moveMode == kGrounded) Play(landing);
    // Handled after the landing, so a lock wins when both apply: moveMode 0 with directionLock 1
    // ends up with the sparks. With directionLock 2 the burst goes on, as the emitter now bears
    // the landing preset's name.
    switch (change.directionLock) {
        case kNoLock:
            // The release ends the sparks only: "no lock" comes every frame the player is not
            // locked, so stopping whatever runs would end a landing burst in the frame it starts.
            // Live sparks finish their life; only the spawning stops.
            if (emitter->name != grinding.name) break;
            emitter->remaining = kStopped;
            emitter->playing = false;
            break;
        case kLockRight:
        case kLockLeft: Play(grinding); break;
        default: break;
    }
}
