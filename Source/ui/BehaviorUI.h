#pragma once
#include "engine/Vector.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// Keeps an object fixed on screen: placed relative to the camera and scaled with its zoom, so
// a layout written for camera scale 1.5 looks the same at any zoom.
class BehaviorUI : public DescribedComponent<BehaviorUI> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorUI;
    static constexpr const char* TypeName = "BehaviorUI";

    float offsetX = 0.0f;
    float offsetY = 0.0f;
    Vec2 baseScale{1.0f, 1.0f};
    Vec2 basePosition;
    float baseDepth = 0.0f;

    void Init() override;
    void Update(float dt) override;

    template <typename V>
    void Describe(V& v) {
        v.Float("OffsetX", offsetX);
        v.Float("OffsetY", offsetY);
        v.Dumped("offsetX", offsetX);
        v.Dumped("offsetY", offsetY);
        v.Shown("Base Scale", baseScale);
        v.Shown("Base Position", basePosition);
        v.Shown("Base Depth", baseDepth);
    }
};
