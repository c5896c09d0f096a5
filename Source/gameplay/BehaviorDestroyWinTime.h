#pragma once
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// On the results screen: removes its object when the run just finished set the best time
// (the best time then says it all).
class BehaviorDestroyWinTime : public DescribedComponent<BehaviorDestroyWinTime> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorDestroyWinTime;
    static constexpr const char* TypeName = "BehaviorDestroyWinTime";

    float total = 0.0f;
    float record = 0.0f;

    // It has no settings.
    void Init() override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("total", total);
        v.State("record", record);
    }
};

using BehaviorDestroyWinTimeManager = ComponentManager<BehaviorDestroyWinTime>;
