#pragma once
#include "engine/Vector.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class Collider;
class Input;
class ParticleEmitter;

// A cat to pet with the mouse: moving the cursor over it raises hearts.
class BehaviorCatPet : public DescribedComponent<BehaviorCatPet> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCatPet;
    static constexpr const char* TypeName = "BehaviorCatPet";

    bool hovered = false;
    Vec2 lastCursor;  // window pixels
    Collider* collider = nullptr;
    ParticleEmitter* emitter = nullptr;
    Input* input = nullptr;
    int bursts = 0;  // times the cursor's stroke started the hearts

    // It has no settings.
    void Init() override;
    void Update(float dt) override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("hovered", hovered);
        v.Shown("Last Cursor", lastCursor);
        v.State("bursts", bursts);
    }
};

// After the cats, shows the hand cursor (frame 1) while any cat is under it, else frame 0.
class BehaviorCatPetManager : public ComponentManager<BehaviorCatPet> {
public:
    void Update(float dt) override;
};
