#pragma once
#include "engine/ISystem.h"

// Seconds of running time since the last reset; stands still while the window is not in use.
class Clock : public ISystem {
public:
    double total = 0.0;
    bool paused = false;
    bool started = false;

    ~Clock() override;
    std::string_view GetName() const override { return "Clock"; }
    // Resets the clock and makes it the current clock.
    void Init() override;
    void Update(float dt) override;
};

// The clock that was reset last; null before any reset.
Clock* CurrentClock();
