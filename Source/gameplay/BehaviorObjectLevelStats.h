#pragma once
#include "audio/ILevelProgress.h"
#include "objects/Component.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "scenes/SceneSystem.h"

class Window;

// The level's own bookkeeping: the pause on P, Escape and focus loss, the par times the scene
// file hands over, and the progress counter the level music follows.
class BehaviorObjectLevelStats : public Component, public ILevelProgress {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorObjectLevelStats;
    static constexpr const char* TypeName = "BehaviorObjectLevelStats";
    static constexpr int keyZero = 48, keyP = 80, keyEscape = 256;
    static constexpr int progressPerDelivery = 10;

    bool pauseAllowed = false;
    Window* window = nullptr;
    ParTimes parTimes{};
    bool hasParTimes = false;
    int progress = 0;

    BehaviorObjectLevelStats() : Component(TypeNumber) {}
    Component* Clone() const override { return new BehaviorObjectLevelStats(*this); }
    // It has no settings.
    void Read(const JsonValue&) {}
    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;
    // P and Escape resume the paused level from here.
    bool HearsKeysWhilePaused() const override { return true; }
    void OnEvent(std::shared_ptr<event_base> event) override;
    bool ReportState(JsonValue& state, JsonDocument::AllocatorType& allocator) const override;
    void Inspect() override;

    int Progress() const override { return progress; }
    void SetParTimes(const ParTimes& times);

    void Pause();
    void Resume();
};

using BehaviorObjectLevelStatsManager = ComponentManager<BehaviorObjectLevelStats>;
