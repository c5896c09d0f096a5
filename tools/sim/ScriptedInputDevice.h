#pragma once
#include <set>

#include "InputScript.h"
#include "engine/IInputDevice.h"

class Input;

// Plays an input script into the input system frame by frame, through the same paths as real
// events: presses and releases through the callbacks, held keys through the key state, the
// cursor through the cursor query.
class ScriptedInputDevice : public IInputDevice {
public:
    explicit ScriptedInputDevice(InputScript script) : script(std::move(script)) {}

    bool IsKeyDown(int key) const override { return held.count(key) > 0; }
    void GetCursor(double& x, double& y) const override { x = cursorX, y = cursorY; }
    void GetFramebufferSize(int& width, int& height) const override;

    // Call at the start of every frame, before the engine's update.
    void BeginFrame(Input& input);
    // Lets go of everything held and plays the script from its first line on the next frame.
    void Restart(Input& input);
    // Whether the script starts again once it has run out.
    bool looping = false;

private:
    void Apply(Input& input, const InputLine& line);
    InputScript script;
    int frameNumber = 0;
    std::set<int> held;
    bool leftHeld = false, rightHeld = false;
    double cursorX = 0.0, cursorY = 0.0;
};
