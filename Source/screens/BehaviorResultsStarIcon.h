#pragma once
#include <set>

#include "engine/Vector.h"
#include "objects/Component.h"
#include "objects/ComponentType.h"

// One of three stars of a level's rating: empty (frame 0), half (frame 1) or full (frame 2).
// It fills on the tick ids it was given; a full star bursts and chimes a little higher each
// time, and the last full star of a perfect run cheers.
class BehaviorResultsStarIcon : public Component {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorResultsStarIcon;
    static constexpr const char* TypeName = "BehaviorResultsStarIcon";

    float scaleIntensity = 0.0f;
    float scaleDecayRate = 0.0f;

    std::set<int> tickIds;
    Vec2 baseScale{1.0f, 1.0f};
    int deliverSound = 0;
    int cheerSound = 1;
    int chimes = 0;  // full stars chimed
    bool cheered = false;
    float lastPitch = 0.0f;

    BehaviorResultsStarIcon() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorResultsStarIcon(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    void AddTickId(int id) { tickIds.insert(id); }
    // The chime's playback rate for tick `id`: a sixth higher per tick from id 2.
    static float ChimePitch(int id) { return static_cast<float>(id - 2) / 6.0f + 1.0f; }
};
