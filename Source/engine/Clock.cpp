#include "engine/Clock.h"

namespace {
Clock* currentClock = nullptr;
}

Clock* CurrentClock() { return currentClock; }

Clock::~Clock() {
    if (currentClock == this) currentClock = nullptr;
}

void Clock::Init() {
    total = 0.0;
    started = false;
    currentClock = this;
}

void Clock::Update(float dt) {
    if (!paused) {
        // The first update after a reset only starts the clock: its dt belongs to the old run.
        if (!started) {
            started = true;
            return;
        }
        total += static_cast<double>(dt);
    } else if (!started) {
        started = true;
    }
}
