#pragma once
#include "objects/ComponentType.h"
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"

// Moves its object: acceleration into velocity, velocity into the transform, once per update.
// Gravity and friction come from whoever writes the acceleration and velocity.
class Physics : public Component {
public:
    static constexpr int TypeNumber = ComponentType::Physics;
    static constexpr const char* TypeName = "Physics";

    Vec2 oldTranslation;  // where the last update started, for the collision sweep
    Vec2 acceleration;
    Vec2 velocity;
    Vec2 oldVelocity;
    float angularVelocity = 0.0f;

    Physics() : Component(TypeNumber) {}
    Component* Clone() const override { return new Physics(*this); }
    // Only the member's presence matters; it holds no settings.
    void Read(const JsonValue&) {}
    void Update(float dt) override;
    void Inspect() override;
};

using PhysicsManager = ComponentManager<Physics>;
