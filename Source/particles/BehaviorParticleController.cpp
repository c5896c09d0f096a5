#include "particles/BehaviorParticleController.h"

#include <initializer_list>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Events.h"
#include "engine/InspectFields.h"
#include "particles/ParticleEmitter.h"

namespace {

constexpr int kGrounded = 0;
constexpr int kLockRight = 0;
constexpr int kLockLeft = 1;
constexpr int kNoLock = 2;
constexpr float kStopped = -0.1f;

// The index of `value` in `names`, or -1.
int IndexOf(const std::string& value, std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* n : names) {
        if (value == n) return i;
        ++i;
    }
    return -1;
}

void ReadChoice(const JsonValue& own, const char* key, std::initializer_list<const char*> names, int& out) {
    std::string value;
    if (ReadString(own, key, value)) out = IndexOf(value, names);
}

}  // namespace

void BehaviorParticleController::Read(const JsonValue& own) {
    ReadChoice(own, "ps_animState",
               {"Idle", "Run", "Jump", "FallAfterWallJump", "RailGrind", "WallSlide", "WallJump", "WallBlocking",
                "VictoryPose", "Landing", "AirNoWall"},
               animState);
    ReadChoice(own, "ps_boostDirection", {"p_boostRight", "p_boostLeft", "p_boostNone"}, boostDirection);
    ReadChoice(own, "ps_direction", {"facingRight", "facingLeft"}, facing);
    ReadChoice(own, "ps_generalState", {"onGround", "inAir"}, generalState);
    ReadChoice(own, "ps_wallSide", {"rightSide", "leftSide", "noSide"}, wallSide);
}

BehaviorParticleController::Preset BehaviorParticleController::LandingPreset() {
    Preset p;
    p.name = "PlayerLanding";
    p.textureName = "SR_VFX_dustPoof01_v1";
    p.lifeTime = 0.4f;
    p.speed = 300.0f;
    p.speedVariance = 0.0f;
    p.direction = {0.0f, 2.0f};
    p.startScale = {90.0f, 90.0f};
    p.endScale = {40.0f, 40.0f};
    p.scaleVariance = 40.0f;
    p.startColor = {1.0f, 1.0f, 1.0f, 0.0f};
    p.endColor = {0.0f, 0.0f, 0.0f, 0.0f};
    p.startAlpha = 0.7f;
    p.endAlpha = 0.0f;
    p.spin = 0.0f;
    p.particleZ = 35.0f;
    p.shapeType = ParticleEmitter::Cone;
    p.width = p.height = p.radius = 150.0f;
    p.angle = 100.0f;
    p.rotation = 400.0f;
    p.length = 10.0f;
    p.looping = false;
    p.offset = {0.0f, -140.0f};
    return p;
}

BehaviorParticleController::Preset BehaviorParticleController::GrindingPreset() {
    Preset p;
    p.name = "PlayerGrinding";
    p.textureName = "SR_VFX_spark02_v1";
    p.lifeTime = 2.0f;
    p.speed = 150.0f;
    p.speedVariance = 0.0f;
    p.direction = {0.0f, 1.0f};
    p.startScale = {50.0f, 50.0f};
    p.endScale = {0.0f, 0.0f};
    p.scaleVariance = 30.0f;
    p.startColor = {1.0f, 1.0f, 0.648f, 1.0f};
    p.endColor = {1.0f, 0.0f, 0.0f, 1.0f};
    p.startAlpha = 1.0f;
    p.endAlpha = 0.0f;
    p.spin = 90.0f;
    p.particleZ = 35.0f;
    p.shapeType = ParticleEmitter::Cone;
    p.width = p.height = p.radius = 150.0f;
    p.angle = 30.0f;
    p.rotation = 400.0f;
    p.length = 75.0f;
    p.looping = true;
    p.offset = {0.0f, -100.0f};
    return p;
}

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
    landing = LandingPreset();
    grinding = GrindingPreset();
}

void BehaviorParticleController::Play(const Preset& preset) {
    Apply(preset, *emitter);
    emitter->remaining = emitter->duration;
    emitter->playing = true;
}

void BehaviorParticleController::OnEvent(std::shared_ptr<event_base> event) {
    if (!event || event->type != EventPlayerStateChanged || !emitter) return;
    const auto& change = static_cast<const event_playerStateChanged&>(*event);
    if (change.moveMode == kGrounded) Play(landing);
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

void BehaviorParticleController::Inspect() {
    InspectFields::Show("Anim State", animState);
    InspectFields::Show("Boost Direction", boostDirection);
    InspectFields::Show("Facing", facing);
    InspectFields::Show("General State", generalState);
    InspectFields::Show("Wall Side", wallSide);
    InspectFields::Show("Landing Preset", landing.name);
    InspectFields::Show("Grinding Preset", grinding.name);
}
