/*
 * Copies out one recorded snapshot per call; past the end it clears only edges and scroll in the
 * caller's snapshot.
 */
#include "scenes/ReplayInputDevice.h"

void ReplayInputDevice::NextTick(InputSnapshot& tick) {
    if (next < replay.ticks.size()) {
        tick = replay.ticks[next++];
        return;
    }
    tick.edges.clear();
    tick.scrolled = false;
    tick.scrollY = 0.0;
}

void ReplayInputDevice::GetFramebufferSize(int& width, int& height) const { width = 1600, height = 900; }
