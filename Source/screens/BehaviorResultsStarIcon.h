#pragma once
#include <set>

#include "engine/Vector.h"
#include "graphics/Sprite.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

// One of three stars of a level's rating: empty (frame 0), half (frame 1) or full (frame 2).
// It fills on the tick ids it was given; a full star bursts and chimes a little higher each
// time, and the last full star of a perfect run cheers.
class BehaviorResultsStarIcon : public DescribedComponent<BehaviorResultsStarIcon> {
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

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    void AddTickId(int id) { tickIds.insert(id); }
    // The chime's playback rate for tick `id`: a sixth higher per tick from id 2.
    static float ChimePitch(int id) { return static_cast<float>(id - 2) / 6.0f + 1.0f; }

    template <typename V>
    void Describe(V& v) {
        v.Float("ScaleIntensity", scaleIntensity);
        v.Float("ScaleDecayRate", scaleDecayRate);
        const std::vector<int> ids(tickIds.begin(), tickIds.end());
        v.Dumped("tickIds", ids);
        v.Shown("Tick Ids", JoinedIds());
        v.Dumped("frame", Sprite::FrameOf(*this));
        v.Shown("Base Scale", baseScale);
        v.Shown("Deliver Sound", deliverSound);
        v.Shown("Cheer Sound", cheerSound);
        v.State("chimes", chimes);
        v.State("cheered", cheered);
        v.Shown("Last Pitch", lastPitch);
    }
    // "3, 4, 5"
    std::string JoinedIds() const;
};
