#pragma once
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// On the results screen: turns its text gold when the run just finished set the best time.
class BehaviorBestTimeTextColor : public DescribedComponent<BehaviorBestTimeTextColor> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorBestTimeTextColor;
    static constexpr const char* TypeName = "BehaviorBestTimeTextColor";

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

using BehaviorBestTimeTextColorManager = ComponentManager<BehaviorBestTimeTextColor>;
