#pragma once
#include "engine/Vector.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class AudioSource;
class ParticleEmitter;

// The package the player throws: flies straight for a short stretch, then falls, lands, and
// after lying for a moment decays and is parked out of the way until the next throw.
class BehaviorPackage : public DescribedComponent<BehaviorPackage> {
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

    // It has no settings.
    void Init() override;
    void Update(float dt) override;
    void Trigger() override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // Beyond its straight stretch, or resting: the raycasts then give it gravity while nothing
    // is under it.
    bool Falls() const;

    // The decay is tuned live; the archetype member holds no settings.
    template <typename V>
    void Describe(V& v) {
        v.Live("Decay Delay", decayDelay);
        v.Live("Decay Limit", decayLimit);
        v.State("landed", landed);
        v.State("parked", parked);
        v.Dumped("decayDelay", decayDelay);
        v.Dumped("decayLimit", decayLimit);
        v.Shown("Throw Origin X", throwOrigin.x);
        v.Shown("Throw Origin Y", throwOrigin.y);
    }

private:
    void Park();
    void Play(int sound, float variation);
};

using BehaviorPackageManager = ComponentManager<BehaviorPackage>;
