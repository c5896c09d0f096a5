#pragma once

struct InputSnapshot;
class InputBindings;

// Where the input system takes each tick's input: the window's recorded events in the game, a
// script in the engine driver and the tests; later a recorded run or a game pad beside them.
class IInputDevice {
public:
    virtual ~IInputDevice() = default;
    // Fills the next tick's edges, the keys and buttons down after them and the cursor.
    virtual void NextTick(InputSnapshot& tick) = 0;
    virtual void GetFramebufferSize(int& width, int& height) const = 0;
    // The bindings its input was made with, when they are its own (a recorded run keeps the
    // ones it was played with); null for the player's current ones.
    virtual const InputBindings* Bindings() const { return nullptr; }
};
