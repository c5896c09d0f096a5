#include "ScriptedInputDevice.h"

#include <GLFW/glfw3.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Window.h"

void ScriptedInputDevice::GetFramebufferSize(int& width, int& height) const {
    width = 1600, height = 900;
    Window* window = GetEngine().Get<Window>();
    if (window && window->handle) glfwGetFramebufferSize(window->handle, &width, &height);
}

void ScriptedInputDevice::Restart() {
    Apply(InputLine{});
    frameNumber = 0;
    tickNumber = 0;
}

void ScriptedInputDevice::BeginFrame() {
    if (script.ticksPerUnit > 0) return;
    Step(frameNumber++);
}

void ScriptedInputDevice::NextTick(InputSnapshot& tick) {
    if (script.ticksPerUnit > 0) {
        if (tickNumber % script.ticksPerUnit == 0) Step(static_cast<int>(tickNumber / script.ticksPerUnit));
        ++tickNumber;
    }
    events.TakeTick(tick);
}

void ScriptedInputDevice::Step(int unit) {
    // The unit after the one that let go of all begins the script again.
    const int total = script.TotalFrames();
    if (looping && total > 0 && unit > total) {
        unit = 0;
        frameNumber = 1;
        tickNumber = 0;
    }
    // A line takes effect on its first unit; the first unit past the script lets go of all.
    int first = 0;
    for (const InputLine& line : script.lines) {
        if (line.count > 0 && unit == first) {
            Apply(line);
            return;
        }
        first += line.count;
    }
    if (unit == first) Apply(InputLine{});
}

void ScriptedInputDevice::Apply(const InputLine& line) {
    if (line.moveMouse) events.RecordCursor(line.mouseX, line.mouseY);
    const int mods = (line.shift ? KeyMod::Shift : 0) | (line.ctrl ? KeyMod::Control : 0);

    // Releases first, then presses, as a player lets go of one key and hits the next.
    std::set<int> released;
    for (int key : held) {
        if (!line.keys.count(key)) released.insert(key);
    }
    for (int key : released) {
        held.erase(key);
        events.RecordKey(key, ActionRelease);
    }
    if (leftHeld && !line.leftButton) events.RecordButton(MouseButton::Left, ActionRelease, mods);
    if (rightHeld && !line.rightButton) events.RecordButton(MouseButton::Right, ActionRelease, mods);

    for (int key : line.keys) {
        if (held.insert(key).second) events.RecordKey(key, ActionPress);
    }
    if (!leftHeld && line.leftButton) events.RecordButton(MouseButton::Left, ActionPress, mods);
    if (!rightHeld && line.rightButton) events.RecordButton(MouseButton::Right, ActionPress, mods);
    leftHeld = line.leftButton;
    rightHeld = line.rightButton;
    // Taps go down and up at once; the ticks take them one edge at a time.
    for (int key : line.tappedKeys) {
        if (held.count(key)) continue;
        events.RecordKey(key, ActionPress);
        events.RecordKey(key, ActionRelease);
    }
    if (line.tapLeft && !leftHeld) {
        events.RecordButton(MouseButton::Left, ActionPress, mods);
        events.RecordButton(MouseButton::Left, ActionRelease, mods);
    }
    if (line.scroll) events.RecordScroll(line.scrollY);
    // Pads: plugged in from the line that names them, their buttons and axes for the line.
    for (size_t slot = 0; slot < pads.size(); ++slot) {
        const InputLine::PadLine& padLine = line.pads[slot];
        PadState& pad = pads[slot];
        if (padLine.disconnect) {
            pad = PadState{};
            continue;
        }
        if (!pad.connected && !padLine.named) continue;
        pad = PadState::Idle();
        pad.buttons = static_cast<std::uint16_t>(padLine.buttons);
        for (size_t axis = 0; axis < padLine.axes.size(); ++axis) {
            if (padLine.axisSet[axis]) pad.SetAxis(static_cast<int>(axis), padLine.axes[axis]);
        }
    }
    events.RecordPads(pads);
}
