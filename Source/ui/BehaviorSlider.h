#pragma once
#include "audio/AudioCodes.h"
#include "engine/Vector.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// Sets the volume of one top sound group by dragging across a bar; the bar shows the level by
// scrolling its texture.
class BehaviorSlider : public DescribedComponent<BehaviorSlider> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorSlider;
    static constexpr const char* TypeName = "BehaviorSlider";
    static constexpr float displayLimit = 0.943f;
    // A key moves the level by a twentieth, to the next multiple of it.
    static constexpr int keySteps = 20;

    bool sliderInitialised = false;
    float percentage = 0.0f;
    float grabOffset = 0.0f;
    float lastCursorX = 0.0f;
    Vec2 baseScale{1.0f, 1.0f};
    Vec3 basePosition;
    int source = 0;  // SOUND_GROUP

    void Init() override;
    void Update(float dt) override;
    // One key step up (direction 1) or down (-1), kept within 0..1.
    void Step(int direction);

    // Only a real sound group: the volumes are indexed by it every frame. A missing or unknown
    // group is traced when read (see Read).
    template <typename V>
    void Describe(V& v) {
        v.Enum("Source", source, SOUND_GROUP_COUNT);
        v.Float("Percentage", percentage, {0.0f});
        v.Shown("Grab Offset", grabOffset);
        v.Shown("Last Cursor X", lastCursorX);
        v.Shown("Base Scale", baseScale);
        v.Shown("Base Position", Vec2{basePosition.x, basePosition.y});
        v.Dumped("percentage", percentage);
        v.Dumped("source", source);
    }
    void Read(const JsonValue& own);
};
