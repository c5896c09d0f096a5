#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// The results screen's par: the next one to beat after the last run, or with "UseFullStars"
// the current level's three-star time.
class BehaviorParDisplay : public DescribedComponent<BehaviorParDisplay> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorParDisplay;
    static constexpr const char* TypeName = "BehaviorParDisplay";

    bool useFullStars = false;
    float time = 0.0f;
    char text[32] = {};

    void Init() override;

    template <typename V>
    void Describe(V& v) {
        v.Fixed("UseFullStars", useFullStars);
        v.State("time", time);
        v.State("text", static_cast<const char*>(text));
    }
};
