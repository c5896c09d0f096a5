#pragma once
#include <vector>

#include "engine/ISystem.h"

class ParticleEmitter;

// Ages every registered emitter's particles once per frame: blends their scale, colour and
// alpha from the emitter's start to end values over their life, spins them, and destroys
// them when their life is over. Particles draw through their own sprites.
class ParticleSystem : public ISystem {
public:
    std::vector<ParticleEmitter*> emitters;

    std::string_view GetName() const override { return "Particle System"; }
    void Update(float dt) override;
    // An emitter going away: its particles are destroyed and it is forgotten.
    void ForgetListener(IListener* listener) override;

    // Registering twice keeps one entry.
    void Register(ParticleEmitter* emitter);
    // One ageing step for one emitter's particles, with its settings as they are now.
    static void Age(ParticleEmitter& emitter, float dt);
};
