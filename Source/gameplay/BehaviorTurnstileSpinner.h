#pragma once
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "objects/ObjectLink.h"

class GameObject;

// The turnstile's rotor: spins up and sprays when the skater is boosted through its turnstile.
class BehaviorTurnstileSpinner : public DescribedComponent<BehaviorTurnstileSpinner> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTurnstileSpinner;
    static constexpr const char* TypeName = "BehaviorTurnstileSpinner";

    float spinTime = 2.0f;
    float spinRate = -5.0f;  // added to the angular velocity every frame while spinning

    ObjectLink turnstile;  // the gate whose boosts spin it
    bool spinning = false;
    float spinRemaining = 0.0f;

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    template <typename V>
    void Describe(V& v) {
        v.Float("SpinTime", spinTime);
        v.Float("SpinRate", spinRate);
        v.State("spinning", spinning);
        v.State("spinRemaining", spinRemaining);
    }
};

using BehaviorTurnstileSpinnerManager = ComponentManager<BehaviorTurnstileSpinner>;
