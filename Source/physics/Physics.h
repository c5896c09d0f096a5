#pragma once
#include "engine/Vector.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// Moves its object: acceleration into velocity, velocity into the transform, once per update.
// Gravity and friction come from whoever writes the acceleration and velocity.
class Physics : public DescribedComponent<Physics> {
public:
    static constexpr int TypeNumber = ComponentType::Physics;
    static constexpr const char* TypeName = "Physics";

    Vec2 oldTranslation;  // where the last update started, for the collision sweep
    Vec2 acceleration;
    Vec2 velocity;
    Vec2 oldVelocity;
    float angularVelocity = 0.0f;

    void Update(float dt) override;

    // Only the member's presence matters; it holds no settings. The driver's dump writes the
    // motion beside the transform.
    template <typename V>
    void Describe(V& v) {
        v.Live("X Velocity", velocity.x);
        v.Live("Y Velocity", velocity.y);
        v.Shown("Acceleration", acceleration);
        v.Live("Angular Velocity", angularVelocity);
    }
};

using PhysicsManager = ComponentManager<Physics>;
