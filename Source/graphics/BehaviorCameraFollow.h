#pragma once
#include "engine/Vector.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class Physics;
class Transform;

// Steers the camera towards its owner, leading in the direction the player moves, and keeps
// the view inside the level.
class BehaviorCameraFollow : public DescribedComponent<BehaviorCameraFollow> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCameraFollow;
    static constexpr const char* TypeName = "BehaviorCameraFollow";
    float travelPercent = 0.1f;
    float leadXPercent = 0.3f;
    float leadYPercent = 0.4f;
    Transform* transform = nullptr;
    Physics* playerPhysics = nullptr;

    void Init() override;
    void Update(float dt) override;
    // Keeps the camera where it is but inside the level's limits: a new scene's first frame is
    // drawn before its first update.
    void Settle();

    // One step of the camera from `camera` towards `target` (already including the lead),
    // kept inside a level of `levelSize` for a view of `viewWidth` x `viewHeight` world units.
    Vec2 Step(const Vec2& camera, const Vec2& target, float dt, const Vec2& levelSize, float viewWidth,
              float viewHeight) const;

    template <typename V>
    void Describe(V& v) {
        v.Float("TravelPercent", travelPercent);
        v.Float("LeadXPercent", leadXPercent);
        v.Float("LeadYPercent", leadYPercent);
    }
};
