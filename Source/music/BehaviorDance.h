#pragma once
#include "engine/Vector.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class Graphics;
class TempoTools;
class Transform;

// Pulses its object's size to the beat: back to the base size on each beat, then shrinking
// (or growing) a little until the next, along y, x, both, or alternately.
class BehaviorDance : public DescribedComponent<BehaviorDance> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorDance;
    static constexpr const char* TypeName = "BehaviorDance";
    enum Mode : int { Y = 0, X = 1, XY = 2, Alternate = 3 };

    int mode = XY;
    float intensity = -0.01f;
    Transform* transform = nullptr;
    Component* uiAnchor = nullptr;
    TempoTools* tempoTools = nullptr;
    Graphics* graphics = nullptr;
    Vec2 baseScale;
    Vec2 workingScale;

    void Init() override;
    void Update(float dt) override;

    // The mode is spelled in the archetype as "y", "x", "xy" or "alternate".
    template <typename V>
    void Describe(V& v) {
        std::string type = ModeName(mode);
        if (v.Fixed("type", type)) SetMode(type);
        v.Float("intensity", intensity);
        v.Dumped("mode", mode);
        v.Dumped("scaleX", workingScale.x);
        v.Dumped("scaleY", workingScale.y);
        v.Shown("Base Scale", baseScale);
    }
    // "?" for a number that is no mode; an unknown name leaves the mode.
    static const char* ModeName(int mode);
    void SetMode(const std::string& type);
};
