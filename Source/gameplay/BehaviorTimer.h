#pragma once
#include <string>

#include "objects/ComponentManager.h"
#include "objects/ComponentType.h"
#include "objects/DescribedComponent.h"

class Sprite;

// The level clock: started by the skater's first key, stopped at the exit door, shown in its
// sprite's text about 24 times a second.
class BehaviorTimer : public DescribedComponent<BehaviorTimer> {
public:
    static constexpr int TypeNumber = ComponentType::BehaviorTimer;
    static constexpr const char* TypeName = "BehaviorTimer";
    static constexpr float refreshPeriod = 0.041f;

    float elapsed = 0.0f;
    float lastShown = 0.0f;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    float wholeSeconds = 0.0f;
    float fraction = 0.0f;
    std::string text;
    bool running = false;
    Sprite* sprite = nullptr;

    void Init() override;
    void Update(float dt) override;
    void OnEvent(std::shared_ptr<event_base> event) override;

    // It has no settings.
    template <typename V>
    void Describe(V& v) {
        v.State("elapsed", elapsed);
        v.Shown("Last Shown", lastShown);
        v.State("running", running);
        v.State("text", text);
    }

    // Formats the three parts and shows them.
    void Refresh();
    void Start();
};

using BehaviorTimerManager = ComponentManager<BehaviorTimer>;
