#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// A level's opening cover: in place on the first frame, it waits its delay, slides away,
// says so (`event_transitionCompleted`, which lets the level pause) and removes its object.
class BehaviorLevelStartTransition : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelStartTransition;
    static constexpr const char* TypeName = "BehaviorLevelStartTransition";

    float distance = 2350.0f;
    float speed = 300.0f;
    float delay = 0.0f;

    float start = 0.0f;
    bool finished = false;
    float ownOffset = 0.0f;  // stands in for the offset when the object has no anchoring

    BehaviorLevelStartTransition() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorLevelStartTransition(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    float& Offset();
    float Offset() const;
};
