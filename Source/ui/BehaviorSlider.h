#pragma once
#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"

// Sets the volume of one top sound group by dragging across a bar; the bar shows the level by
// scrolling its texture.
class BehaviorSlider : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSlider;
    static constexpr const char* TypeName = "BehaviorSlider";
    static constexpr float displayLimit = 0.943f;

    bool sliderInitialised = false;
    float percentage = 0.0f;
    float grabOffset = 0.0f;
    float lastCursorX = 0.0f;
    Vec2 baseScale{1.0f, 1.0f};
    Vec3 basePosition;
    int source = 0;  // SOUND_GROUP

    BehaviorSlider() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorSlider(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    void Write(JsonValue& object, JsonDocument::AllocatorType& allocator) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
};
