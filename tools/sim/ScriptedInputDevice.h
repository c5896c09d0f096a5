#pragma once
#include <set>

#include "InputScript.h"
#include "engine/IInputDevice.h"
#include "engine/InputQueue.h"

class Input;

// Plays an input script into the input system's ticks through the same snapshots as the
// window's events. A script with a "step" plays on the simulation's own time, one line unit per
// step whatever the display does; one without plays a line unit per display frame, its edges
// taken by the frame's ticks as the window's would be. Cursor positions are in the reference
// view of 1600 x 900.
class ScriptedInputDevice : public IInputDevice {
public:
    explicit ScriptedInputDevice(InputScript script) : script(std::move(script)) {}

    void NextTick(InputSnapshot& tick) override;
    void GetFramebufferSize(int& width, int& height) const override;

    // Call at the start of every display frame, before the engine's frame.
    void BeginFrame();
    // Lets go of everything held and plays the script from its first line on the next frame.
    void Restart();
    // Whether the script starts again once it has run out.
    bool looping = false;

private:
    // Applies the line that starts at `unit` of the script, if one does.
    void Step(int unit);
    void Apply(const InputLine& line);
    InputScript script;
    InputQueue events;
    int frameNumber = 0;    // display frames begun (scripts without a step)
    long long tickNumber = 0;  // ticks taken since the start or the last restart (with a step)
    std::set<int> held;
    bool leftHeld = false, rightHeld = false;
    PadStates pads{};
};
