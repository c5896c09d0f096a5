#pragma once
#include "engine/Keys.h"
#include "audio/ILevelProgress.h"
#include "graphics/ICameraInterest.h"
#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"
#include "scenes/SceneSystem.h"

class Window;

// The level's own bookkeeping: the pause (P, Escape, Start) and on focus loss, the restart (R, Back), the par times the scene
// file hands over, the progress counter the level music follows, and the customers the camera
// should show.
class BehaviorObjectLevelStats : public DescribedComponent<BehaviorObjectLevelStats>, public ILevelProgress,
                                 public ICameraInterest {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorObjectLevelStats;
    static constexpr const char* TypeName = "BehaviorObjectLevelStats";
    static constexpr int keyZero = Key::Num0, keyP = Key::P, keyEscape = Key::Escape, keyR = Key::R;
    static constexpr int progressPerDelivery = 10;
    // How far above a customer's place its head and the bubble over it reach.
    static constexpr float customerSightTop = 272.0f;

    bool pauseAllowed = false;
    Window* window = nullptr;
    ParTimes parTimes{};
    bool hasParTimes = false;
    int progress = 0;

    // It has no settings.
    void Init() override;
    void Update(float dt) override;
    void OnKey(int key, int event) override;
    // Pause (on its release) and restart (on its press), whatever they are bound to.
    void OnAction(int action, int event) override;
    // The pause action resumes the paused level from here.
    bool HearsKeysWhilePaused() const override { return true; }
    void OnEvent(std::shared_ptr<event_base> event) override;

    int Progress() const override { return progress; }
    // The skater's stretch of the level runs from the turnstile before the first locked one to
    // that locked one (past the last turnstile once all are open): its customers not yet served.
    void WaitingCustomers(std::vector<CameraSight>& sights) const override;
    void SetParTimes(const ParTimes& times);

    void Pause();
    void Resume();
    // The pause let go: pauses a running level, resumes a paused one unless Escape did it.
    void TogglePause(int event, bool byEscape);
    // Starts the running level again at once, as a new attempt; nothing while it is paused.
    void Restart();

    // It has no settings: the par times come from the scene file.
    template <typename V>
    void Describe(V& v) {
        v.State("pauseAllowed", pauseAllowed);
        v.State("progress", progress);
        v.Dumped("hasParTimes", hasParTimes);
        if (!hasParTimes) {
            v.Shown("Par Times", "none");
            return;
        }
        static const char* const labels[] = {"Par Time 1", "Par Time 2", "Par Time 3"};
        for (size_t i = 0; i < parTimes.size(); ++i) v.Shown(labels[i], ParTimeText(i));
    }
    // "00:45:500"
    std::string ParTimeText(size_t index) const;
    // Kept between ticks, so the camera's question every tick takes no memory.
    mutable std::vector<std::pair<float, bool>> gateScratch;
};

using BehaviorObjectLevelStatsManager = ComponentManager<BehaviorObjectLevelStats>;
