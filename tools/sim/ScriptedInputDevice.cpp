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

void ScriptedInputDevice::Restart(Input& input) {
    Apply(input, InputLine{});
    frameNumber = 0;
}

void ScriptedInputDevice::BeginFrame(Input& input) {
    // The frame after the one that let go of all begins the script again.
    const int total = script.TotalFrames();
    if (looping && total > 0 && frameNumber > total) frameNumber = 0;
    const int frame = frameNumber++;
    // A line takes effect on its first frame; the first frame past the script lets go of all.
    int first = 0;
    for (const InputLine& line : script.lines) {
        if (line.count > 0 && frame == first) {
            Apply(input, line);
            return;
        }
        first += line.count;
    }
    if (frame == first) Apply(input, InputLine{});
}

void ScriptedInputDevice::Apply(Input& input, const InputLine& line) {
    if (line.moveMouse) cursorX = line.mouseX, cursorY = line.mouseY;
    int mods = (line.shift ? GLFW_MOD_SHIFT : 0) | (line.ctrl ? GLFW_MOD_CONTROL : 0);

    // Releases first, then presses, as a player lets go of one key and hits the next.
    std::set<int> released;
    for (int key : held) {
        if (!line.keys.count(key)) released.insert(key);
    }
    for (int key : released) {
        held.erase(key);
        input.OnKeyAction(key, GLFW_RELEASE);
    }
    if (leftHeld && !line.leftButton) input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, mods);
    if (rightHeld && !line.rightButton) input.OnMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, mods);

    for (int key : line.keys) {
        if (held.insert(key).second) input.OnKeyAction(key, GLFW_PRESS);
    }
    if (!leftHeld && line.leftButton) input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, mods);
    if (!rightHeld && line.rightButton) input.OnMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, mods);
    leftHeld = line.leftButton;
    rightHeld = line.rightButton;
    if (line.scroll) input.OnScroll(line.scrollY);
}
