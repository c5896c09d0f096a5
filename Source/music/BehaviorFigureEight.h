#pragma once
#include "engine/Vector.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class Transform;

// Moves its object along a Lissajous curve around where it started (a figure eight with the
// default frequencies).
class BehaviorFigureEight : public DescribedComponent<BehaviorFigureEight> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorFigureEight;
    static constexpr const char* TypeName = "BehaviorFigureEight";

    Transform* transform = nullptr;
    Vec3 centre;
    float radiusX = 80.0f;
    float radiusY = 160.0f;
    float freqX = 10.0f;
    float freqY = 20.0f;
    float time = 0.0f;

    void Init() override;
    void Update(float dt) override;

    template <typename V>
    void Describe(V& v) {
        v.Float("RadiusX", radiusX);
        v.Float("RadiusY", radiusY);
        v.Float("FreqX", freqX);
        v.Float("FreqY", freqY);
        v.Shown("Time", time);
    }
};
