#pragma once
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"

class Transform;

// Moves its object along a Lissajous curve around where it started (a figure eight with the
// default frequencies).
class BehaviorFigureEight : public Component {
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

    BehaviorFigureEight() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorFigureEight(*this); }
    void Inspect() override;
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
};
