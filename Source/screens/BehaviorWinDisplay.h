#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// The results screen's run time: the last finished level's time, or zero without one.
class BehaviorWinDisplay : public DescribedComponent<BehaviorWinDisplay> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorWinDisplay;
    static constexpr const char* TypeName = "BehaviorWinDisplay";

    float time = 0.0f;
    char text[32] = {};

    // It has no settings.
    void Init() override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("time", time);
        v.State("text", static_cast<const char*>(text));
    }
};
