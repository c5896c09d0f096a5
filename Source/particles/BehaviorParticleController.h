#pragma once
#include "objects/ComponentType.h"
#include <string>

#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"

class ParticleEmitter;

// Sits on the player next to its emitter and turns the player's state changes into effects:
// a dust burst on landing, sparks while the direction is locked (grinding a rail).
class BehaviorParticleController : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorParticleController;
    static constexpr const char* TypeName = "BehaviorParticleController";

    // The particle settings one effect puts into the emitter.
    struct Preset {
        std::string name;
        std::string textureName;
        float lifeTime = 0.0f;
        float speed = 0.0f;
        float speedVariance = 0.0f;
        Vec2 direction;
        Vec2 startScale;
        Vec2 endScale;
        float scaleVariance = 0.0f;
        Vec4 startColor;
        Vec4 endColor;
        float startAlpha = 1.0f;
        float endAlpha = 1.0f;
        float spin = 0.0f;
        float particleZ = 35.0f;
        int shapeType = 0;
        float width = 0.0f;
        float height = 0.0f;
        float radius = 0.0f;
        float angle = 0.0f;
        float rotation = 0.0f;
        float length = 0.0f;
        bool looping = false;
        Vec2 offset;
    };

    // Stored for the inspector; they change nothing.
    int animState = -1;
    int boostDirection = -1;
    int facing = -1;
    int generalState = -1;
    int wallSide = -1;

    ParticleEmitter* emitter = nullptr;
    Preset landing;
    Preset grinding;

    BehaviorParticleController() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorParticleController(*this); }
    void Inspect() override;
    void Read(const JsonValue& own);
    void Init() override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // The two effects' archetype files.
    static constexpr const char* landingPreset = "PlayerLanding";
    static constexpr const char* grindingPreset = "PlayerGrinding";
    // The emitter settings of an archetype file; an empty preset, with a trace line, when it
    // has none.
    static Preset LoadPreset(const std::string& documentName);
    static void Apply(const Preset& preset, ParticleEmitter& target);

private:
    // Starts the emitter for one play of its own duration.
    void Play(const Preset& preset);
};

using BehaviorParticleControllerManager = ComponentManager<BehaviorParticleController>;
