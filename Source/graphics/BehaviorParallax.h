#pragma once
#include "engine/Vector.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class Transform;

// Slides a background horizontally with the camera by a factor: 0 stays in the world, 1 stays
// on screen.
class BehaviorParallax : public DescribedComponent<BehaviorParallax> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorParallax;
    static constexpr const char* TypeName = "BehaviorParallax";

    float parallaxScale = 1.25f;
    Vec2 startPosition;

    void Init() override;
    void Update(float dt) override;
    // Puts the layer where the camera's position says, as every update does.
    void Place();

    template <typename V>
    void Describe(V& v) {
        v.Float("ParallaxScale", parallaxScale);
        v.Shown("Start Position", startPosition);
    }
};
