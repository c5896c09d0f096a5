#pragma once

// Where the input system reads held keys and the cursor: the window in the game, a script in
// the engine driver and the tests.
class IInputDevice {
public:
    virtual ~IInputDevice() = default;
    virtual bool IsKeyDown(int key) const = 0;
    virtual void GetCursor(double& x, double& y) const = 0;
    virtual void GetFramebufferSize(int& width, int& height) const = 0;
};
