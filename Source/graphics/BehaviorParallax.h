#pragma once
#include "objects/ComponentType.h"
#include "engine/Vector.h"
#include "objects/Component.h"

class Transform;

// Slides a background horizontally with the camera by a factor: 0 stays in the world, 1 stays
// on screen.
class BehaviorParallax : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorParallax;
    static constexpr const char* TypeName = "BehaviorParallax";

    float parallaxScale = 1.25f;
    Vec2 startPosition;

    BehaviorParallax() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorParallax(*this); }
    void Inspect() override;
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    // Puts the layer where the camera's position says, as every update does.
    void Place();
};
