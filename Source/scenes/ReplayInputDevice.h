#pragma once
// Hands a replay's ticks back one at a time, as the window's events would have been; after the
// last one every key stays as it was and nothing more happens.
#include "engine/IInputDevice.h"
#include "scenes/Replay.h"

class ReplayInputDevice : public IInputDevice {
public:
    explicit ReplayInputDevice(Replay replay) : replay(std::move(replay)) {}

    void NextTick(InputSnapshot& tick) override;
    // The reference size; a device that knows the window's says so.
    void GetFramebufferSize(int& width, int& height) const override;
    bool Finished() const { return next >= replay.ticks.size(); }
    // The run's own bindings at the tick last handed out, whatever the player's are now.
    const InputBindings* Bindings() const override { return &replay.BindingsAt(next > 0 ? next - 1 : 0); }

private:
    Replay replay;
    size_t next = 0;
};
