#pragma once
#include "engine/Vector.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "gameplay/CirclingPointer.h"
#include "objects/GameObject.h"
#include "objects/ObjectLink.h"

// The arrow that circles the skater and points at the next turnstile: red and small while it
// is locked, green and larger once open; gone when the skater has passed it.
class BehaviorTurnstileIndicator : public DescribedComponent<BehaviorTurnstileIndicator> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTurnstileIndicator;
    static constexpr const char* TypeName = "BehaviorTurnstileIndicator";

    float radius = 150.0f;
    float scaleStartMin = 20.0f;
    float scaleStartMax = 80.0f;
    float scaleFinishMin = 50.0f;
    float scaleFinishMax = 100.0f;
    float maxDistance = 3000.0f;

    CirclingPointer circling;
    ObjectLink target;  // its turnstile
    int targetIndex = 0;
    Vec3 targetPosition;
    int state = 0;

    void Init() override;
    void Update(float dt) override;

    // 1 is open: the larger scale range, the open frame and the given colour.
    void SetState(int newState, const Vec4& color);

    template <typename V>
    void Describe(V& v) {
        v.Float("Radius", radius);
        v.Float("ScaleStartMin", scaleStartMin);
        v.Float("ScaleStartMax", scaleStartMax);
        v.Float("ScaleFinishMin", scaleFinishMin);
        v.Float("ScaleFinishMax", scaleFinishMax);
        v.Float("MaxDistance", maxDistance);
        v.State("targetIndex", targetIndex);
        v.Shown("Target Position", Vec2{targetPosition.x, targetPosition.y});
        v.State("state", state);
        v.Dumped("target", target.Name(owner));
    }
};

using BehaviorTurnstileIndicatorManager = ComponentManager<BehaviorTurnstileIndicator>;
