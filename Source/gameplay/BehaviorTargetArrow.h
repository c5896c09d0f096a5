#pragma once
#include "engine/Vector.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "gameplay/CirclingPointer.h"
#include "objects/GameObject.h"
#include "objects/ObjectLink.h"

// Circles the skater and points at one delivery point while that point waits in the current
// stretch of the level; when it is served the arrow bursts, follows for a second and goes.
class BehaviorTargetArrow : public DescribedComponent<BehaviorTargetArrow> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTargetArrow;
    static constexpr const char* TypeName = "BehaviorTargetArrow";

    float radius = 150.0f;
    float scaleMin = 20.0f;
    float scaleMax = 80.0f;
    float maxDistance = 3000.0f;

    CirclingPointer circling;
    ObjectLink target;  // its delivery point
    int targetIndex = 0;
    Vec3 targetPosition;
    float fadeTime = 1.0f;
    bool done = false;
    Vec2 doneOffset;

    void Init() override;
    void Update(float dt) override;

    // The arrow's size at distance `distance`: largest when near, never below `scaleMin`.
    static float ScaleAt(float distance, float smallest, float largest, float farthest) {
        return CirclingPointer::ScaleAt(distance, smallest, largest, farthest);
    }

    template <typename V>
    void Describe(V& v) {
        v.Float("Radius", radius);
        v.Float("ScaleMin", scaleMin);
        v.Float("ScaleMax", scaleMax);
        v.Float("MaxDistance", maxDistance);
        v.Dumped("target", target.Name(owner));
        v.Dumped("targetId", target.Get(owner) ? target.Id() : -1);
        v.State("targetIndex", targetIndex);
        v.Shown("Target Position", Vec2{targetPosition.x, targetPosition.y});
        v.State("fadeTime", fadeTime);
        v.State("done", done);
        v.Shown("Done Offset", doneOffset);
    }
};

using BehaviorTargetArrowManager = ComponentManager<BehaviorTargetArrow>;
