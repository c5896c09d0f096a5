#pragma once
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"

// Keeps an object fixed on screen: placed relative to the camera and scaled with its zoom, so
// a layout written for camera scale 1.5 looks the same at any zoom.
class BehaviorUI : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorUI;
    static constexpr const char* TypeName = "BehaviorUI";

    float offsetX = 0.0f;
    float offsetY = 0.0f;
    Vec2 baseScale{1.0f, 1.0f};
    Vec2 basePosition;
    float baseDepth = 0.0f;

    BehaviorUI() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorUI(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    void Write(JsonValue& object, JsonDocument::AllocatorType& allocator) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};
