#pragma once
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"

class GameObject;
class ParticleEmitter;

// The exit door. Touching it opens it and stops the clock; the next update rates the run and
// writes the records; the end of the skater's victory pose moves on to the results.
class BehaviorLevelGoal : public Component {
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

    BehaviorLevelGoal() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorLevelGoal(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    void OnCollision(GameObject* other);

private:
    void Finish();
    void PlaySound(const char* name, float variation);
};

using BehaviorLevelGoalManager = ComponentManager<BehaviorLevelGoal>;
