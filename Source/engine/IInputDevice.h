#pragma once

struct InputSnapshot;

// Where the input system takes each tick's input: the window's recorded events in the game, a
// script in the engine driver and the tests; later a recorded run or a game pad beside them.
class IInputDevice {
public:
    virtual ~IInputDevice() = default;
    // Fills the next tick's edges, the keys and buttons down after them and the cursor.
    virtual void NextTick(InputSnapshot& tick) = 0;
    virtual void GetFramebufferSize(int& width, int& height) const = 0;
};
