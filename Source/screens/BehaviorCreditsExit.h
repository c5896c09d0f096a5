#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// Escape or Space, or a pad's East or South, leaves the credits for the main menu.
class BehaviorCreditsExit : public DescribedComponent<BehaviorCreditsExit> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCreditsExit;
    static constexpr const char* TypeName = "BehaviorCreditsExit";

    void Init() override;
    void OnKey(int key, int event) override;
    void Update(float dt) override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.Shown("Exit Keys", "Escape, Space, pad East, South");
    }
};
