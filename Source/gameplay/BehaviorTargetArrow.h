#pragma once
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class GameObject;

// Circles the skater and points at one delivery point while that point waits in the current
// stretch of the level; when it is served the arrow bursts, follows for a second and goes.
class BehaviorTargetArrow : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTargetArrow;
    static constexpr const char* TypeName = "BehaviorTargetArrow";

    float radius = 150.0f;
    float scaleMin = 20.0f;
    float scaleMax = 80.0f;
    float maxDistance = 3000.0f;

    GameObject* playerObject = nullptr;
    GameObject* targetObject = nullptr;
    int targetIndex = 0;
    Vec3 targetPosition;
    float fadeTime = 1.0f;
    bool done = false;
    Vec2 doneOffset;

    BehaviorTargetArrow() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorTargetArrow(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // The arrow's size at distance `distance`: largest when near, never below `scaleMin`.
    // A distance of 0 (the arrow's target under the skater) gives the largest size.
    static float ScaleAt(float distance, float smallest, float largest, float farthest);
};

using BehaviorTargetArrowManager = ComponentManager<BehaviorTargetArrow>;
