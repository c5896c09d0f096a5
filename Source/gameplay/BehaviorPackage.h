#pragma once
#include "objects/ComponentType.h"
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"

class AudioSource;
class ParticleEmitter;

// The package the player throws: flies straight for a short stretch, then falls, lands, and
// after lying for a moment decays and is parked out of the way until the next throw.
class BehaviorPackage : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorPackage;
    static constexpr const char* TypeName = "BehaviorPackage";
    static constexpr float straightFlight = 250.0f;
    static constexpr float decayTime = 1.0f;
    static constexpr float decayLimitTime = 3.0f;
    static constexpr float burstTime = 0.1f;
    static constexpr Vec2 parkedAt{-500.0f, 0.0f};

    Vec3 throwOrigin;
    AudioSource* audio = nullptr;
    float decayDelay = decayTime;
    float decayLimit = decayLimitTime;
    bool landed = false;
    bool parked = false;
    int throwSound = 0;
    int deliverSound = 0;
    int despawnSound = 0;
    int landSound = 0;
    ParticleEmitter* emitter = nullptr;

    BehaviorPackage() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorPackage(*this); }
    void Inspect() override;
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    void Update(float dt) override;
    void Trigger() override;
    void OnEvent(std::shared_ptr<event_base> event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;

    // Beyond its straight stretch, or resting: the raycasts then give it gravity while nothing
    // is under it.
    bool Falls() const;

private:
    void Park();
    void Play(int sound, float variation);
};

using BehaviorPackageManager = ComponentManager<BehaviorPackage>;
