#pragma once
// A test input device: edges recorded in `edges` reach the next ticks as the window's would, the
// keys in `keys` are down in every tick besides, and the cursor stays where it is put (window
// pixels of a 1600 x 900 framebuffer, which is also the reference view).
#include <set>

#include "engine/IInputDevice.h"
#include "engine/InputQueue.h"
#include "engine/InputSnapshot.h"

class PolledInputDevice : public IInputDevice {
public:
    std::set<int> ownKeys;
    std::set<int>* keys = &ownKeys;
    double x = 0.0, y = 0.0;
    PadStates pads{};  // handed to every tick as they stand
    InputQueue edges;

    PolledInputDevice() = default;
    explicit PolledInputDevice(std::set<int>* shared) : keys(shared) {}
    void NextTick(InputSnapshot& tick) override {
        edges.TakeTick(tick);
        for (int key : *keys) {
            if (key >= 0 && key < Key::Count) tick.keysDown.set(static_cast<size_t>(key));
        }
        tick.cursorX = x;
        tick.cursorY = y;
        tick.pads = pads;
    }
    void GetFramebufferSize(int& width, int& height) const override { width = 1600, height = 900; }
};
