#pragma once
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class GameObject;

// The arrow that circles the skater and points at the next turnstile: red and small while it
// is locked, green and larger once open; gone when the skater has passed it.
class BehaviorTurnstileIndicator : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTurnstileIndicator;
    static constexpr const char* TypeName = "BehaviorTurnstileIndicator";

    float radius = 150.0f;
    float scaleStartMin = 20.0f;
    float scaleStartMax = 80.0f;
    float scaleFinishMin = 50.0f;
    float scaleFinishMax = 100.0f;
    float maxDistance = 3000.0f;

    GameObject* playerObject = nullptr;
    GameObject* targetObject = nullptr;
    int targetIndex = 0;
    Vec3 targetPosition;
    int state = 0;

    BehaviorTurnstileIndicator() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorTurnstileIndicator(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    // 1 is open: the larger scale range, the open frame and the given colour.
    void SetState(int newState, const Vec4& color);
};

using BehaviorTurnstileIndicatorManager = ComponentManager<BehaviorTurnstileIndicator>;
