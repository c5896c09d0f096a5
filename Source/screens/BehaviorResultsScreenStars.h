#pragma once
#include <array>

#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "ui/IResultsStars.h"

class GameObject;

// The results screen's stars: rates the level just finished and fills its three stars one
// half star at a time, "Timing" seconds apart; asks for the star and completion achievements.
class BehaviorResultsScreenStars : public DescribedComponent<BehaviorResultsScreenStars>, public IResultsStars {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorResultsScreenStars;
    static constexpr const char* TypeName = "BehaviorResultsScreenStars";

    float spacing = 150.0f;
    float timing = 0.65f;

    int rating = 1;  // ticks still to send
    int earned = 1;  // the run's rating in half stars
    int nextTickId = 0;
    float tickCountdown = 0.0f;
    std::array<GameObject*, 3> icons{};

    void Init() override;
    void Update(float dt) override;
    int Stars() const override { return earned; }

    // The icons are placed at Init; the timing applies from the next tick on.
    template <typename V>
    void Describe(V& v) {
        v.Fixed("Spacing", spacing);
        v.Float("Timing", timing);
        v.State("earned", earned);
        v.State("rating", rating);  // counts down the ticks still to send
        v.State("nextTickId", nextTickId);
        v.State("tickCountdown", tickCountdown);
    }
};
