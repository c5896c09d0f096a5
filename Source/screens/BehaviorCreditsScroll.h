#pragma once
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// One credits item moving up the screen; holding the left button scrolls ten times as fast.
// The last item stops at the middle of the screen and, after a pause, goes back to the menu.
class BehaviorCreditsScroll : public DescribedComponent<BehaviorCreditsScroll> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCreditsScroll;
    static constexpr const char* TypeName = "BehaviorCreditsScroll";

    bool isLast = false;
    float baseSpeed = 30.0f;
    float speed = 30.0f;
    float endDelay = 5.0f;

    void Update(float dt) override;

    template <typename V>
    void Describe(V& v) {
        v.Bool("IsLast", isLast);
        v.Dumped("isLast", isLast);
        v.Shown("Base Speed", baseSpeed);
        v.State("speed", speed);
        v.State("endDelay", endDelay);
    }
};
