#pragma once
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class GameObject;

// The turnstile's rotor: spins up and sprays when the skater is boosted through its turnstile.
class BehaviorTurnstileSpinner : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTurnstileSpinner;
    static constexpr const char* TypeName = "BehaviorTurnstileSpinner";

    float spinTime = 2.0f;
    float spinRate = -5.0f;  // added to the angular velocity every frame while spinning

    GameObject* turnstileObject = nullptr;
    bool spinning = false;
    float spinRemaining = 0.0f;

    BehaviorTurnstileSpinner() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorTurnstileSpinner(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};

using BehaviorTurnstileSpinnerManager = ComponentManager<BehaviorTurnstileSpinner>;
