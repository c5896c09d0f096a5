#pragma once
#include "objects/Component.h"
#include "objects/ComponentType.h"

// One credits item moving up the screen; holding the left button scrolls ten times as fast.
// The last item stops at the middle of the screen and, after a pause, goes back to the menu.
class BehaviorCreditsScroll : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorCreditsScroll;
    static constexpr const char* TypeName = "BehaviorCreditsScroll";

    bool isLast = false;
    float baseSpeed = 30.0f;
    float speed = 30.0f;
    float endDelay = 5.0f;

    BehaviorCreditsScroll() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorCreditsScroll(*this); }
    void Read(const JsonValue& own) { ReadBool(own, "IsLast", isLast); }
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};
