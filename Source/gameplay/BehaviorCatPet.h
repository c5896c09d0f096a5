#pragma once
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class Collider;
class Input;
class ParticleEmitter;

// A cat to pet with the mouse: moving the cursor over it raises hearts.
class BehaviorCatPet : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCatPet;
    static constexpr const char* TypeName = "BehaviorCatPet";

    bool hovered = false;
    Vec2 lastCursor;  // window pixels
    Collider* collider = nullptr;
    ParticleEmitter* emitter = nullptr;
    Input* input = nullptr;
    int bursts = 0;  // times the cursor's stroke started the hearts

    BehaviorCatPet() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorCatPet(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};

// After the cats, shows the hand cursor (frame 1) while any cat is under it, else frame 0.
class BehaviorCatPetManager : public ComponentManager<BehaviorCatPet> {
public:
    void Update(float dt) override;
};
