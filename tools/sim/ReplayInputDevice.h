#pragma once
// Hands a replay's ticks back one at a time, as the window's events would have been; after the
// last one every key stays as it was and nothing more happens.
#include "engine/IInputDevice.h"
#include "scenes/Replay.h"

class ReplayInputDevice : public IInputDevice {
public:
    explicit ReplayInputDevice(Replay replay) : replay(std::move(replay)) {}

    void NextTick(InputSnapshot& tick) override;
    void GetFramebufferSize(int& width, int& height) const override;
    bool Finished() const { return next >= replay.ticks.size(); }

private:
    Replay replay;
    size_t next = 0;
};
