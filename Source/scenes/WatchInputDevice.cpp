/*
 * Feeds a replay's ticks to the game while also reading the player's device, whose input is used
 * just to notice a press.
 */
#include "scenes/WatchInputDevice.h"

WatchInputDevice::WatchInputDevice(Replay replay, std::unique_ptr<IInputDevice> live)
    : ReplayInputDevice(std::move(replay)), live(std::move(live)) {}

void WatchInputDevice::NextTick(InputSnapshot& tick) {
    if (live) {
        // Kept from the previous tick, so that a pad button counts as pressed when its bit is
        // newly set, not while it stays held.
        const PadStates padsBefore = liveTick.pads;
        live->NextTick(liveTick);
        for (const InputEdge& edge : liveTick.edges) ended |= edge.down;
        for (size_t slot = 0; slot < liveTick.pads.size(); ++slot)
            ended |= (liveTick.pads[slot].buttons & ~padsBefore[slot].buttons) != 0;
    }
    if (Finished() && ++after >= TicksAfterTheEnd) ended = true;
    ReplayInputDevice::NextTick(tick);
}

void WatchInputDevice::GetFramebufferSize(int& width, int& height) const {
    ReplayInputDevice::GetFramebufferSize(width, height);
    if (live) live->GetFramebufferSize(width, height);
}
