#pragma once
// Watching a kept run: the replay's ticks are the game's input, tick by tick, while the
// player's own device is still read, so any key, mouse button or pad button pressed ends the
// watching. A second after the run's last tick it ends by itself.
#include <memory>

#include "engine/InputSnapshot.h"
#include "scenes/ReplayInputDevice.h"

class WatchInputDevice : public ReplayInputDevice {
public:
    static constexpr int TicksAfterTheEnd = 60;

    WatchInputDevice(Replay replay, std::unique_ptr<IInputDevice> live);

    void NextTick(InputSnapshot& tick) override;
    void GetFramebufferSize(int& width, int& height) const override;

    bool Ended() const { return ended; }
    // The player's own device, handed back when the watching ends.
    std::unique_ptr<IInputDevice> TakeLive() { return std::move(live); }

private:
    std::unique_ptr<IInputDevice> live;
    InputSnapshot liveTick;
    int after = 0;
    bool ended = false;
};
