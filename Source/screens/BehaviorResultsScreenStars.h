#pragma once
#include <array>

#include "objects/Component.h"
#include "objects/ComponentType.h"
#include "ui/IResultsStars.h"

class GameObject;

// The results screen's stars: rates the level just finished and fills its three stars one
// half star at a time, "Timing" seconds apart; asks for the star and completion achievements.
class BehaviorResultsScreenStars : public Component, public IResultsStars {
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

    BehaviorResultsScreenStars() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorResultsScreenStars(*this); }
    void Read(const JsonValue& own);
    void Init() override;
    void Update(float dt) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;
    int Stars() const override { return earned; }
};
