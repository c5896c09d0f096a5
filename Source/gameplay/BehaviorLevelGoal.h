#pragma once
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class GameObject;
class ParticleEmitter;

// The exit door. Touching it opens it and stops the clock; the next update rates the run and
// writes the records; the end of the skater's victory pose moves on to the results.
class BehaviorLevelGoal : public DescribedComponent<BehaviorLevelGoal> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorLevelGoal;
    static constexpr const char* TypeName = "BehaviorLevelGoal";
    static constexpr float winBoost = 8.0f;

    float twinkleCountdown = 0.0f;
    float twinklePeriod = 0.2f;
    bool reached = false;
    bool finished = false;
    ParticleEmitter* emitter = nullptr;
    // What the finish found, for the results and the driver's dump.
    float runTime = 0.0f;
    float parTime = 0.0f;
    int rating = 0;
    bool leaving = false;

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.Shown("Twinkle Countdown", twinkleCountdown);
        v.Shown("Twinkle Period", twinklePeriod);
        v.State("reached", reached);
        v.State("finished", finished);
        v.State("runTime", runTime);
        v.State("parTime", parTime);
        v.State("rating", rating);
        v.Shown("Leaving", leaving);
    }

    void OnCollision(GameObject* other);

private:
    void Finish();
    void PlaySound(const char* name, float variation);
};

using BehaviorLevelGoalManager = ComponentManager<BehaviorLevelGoal>;
