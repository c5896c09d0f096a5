#pragma once
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"

class Graphics;
class TempoTools;
class Transform;

// Pulses its object's size to the beat: back to the base size on each beat, then shrinking
// (or growing) a little until the next, along y, x, both, or alternately.
class BehaviorDance : public Component {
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

    BehaviorDance() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorDance(*this); }
    void Inspect() override;
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
};
