#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// A level's opening cover: in place on the first frame, it waits its delay, slides away,
// says so (`event_transitionCompleted`, which lets the level pause) and removes its object.
class BehaviorLevelStartTransition : public DescribedComponent<BehaviorLevelStartTransition> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelStartTransition;
    static constexpr const char* TypeName = "BehaviorLevelStartTransition";

    float distance = 2350.0f;
    float speed = 300.0f;
    float delay = 0.0f;

    float start = 0.0f;
    bool finished = false;
    float ownOffset = 0.0f;  // stands in for the offset when the object has no anchoring

    void Init() override;
    void Update(float dt) override;

    float& Offset();
    float Offset() const;

    template <typename V>
    void Describe(V& v) {
        v.Float("Distance", distance);
        v.Float("Speed", speed);
        // The delay counts down in place: this is what is left of it.
        v.Float("Delay", delay);
        v.Dumped("offset", Offset());
        v.Dumped("delay", delay);
        v.Shown("Offset", Offset());
        v.Shown("Start", start);
        v.State("finished", finished);
    }
};
