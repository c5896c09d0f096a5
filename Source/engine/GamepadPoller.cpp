/*
 * Fills the snapshot's pad slots from GLFW, which must be initialised first. Each poll frees the
 * slots of pads that have gone, gives new pads the lowest free slots, then reads every slot
 * afresh. The `joystick` array carries the assignment from one poll to the next.
 */
#include "engine/GamepadPoller.h"

#include <GLFW/glfw3.h>

#include "engine/GameFiles.h"
#include "engine/Trace.h"

// Poll uses our button and axis numbers directly as indexes into GLFW's arrays, so a mismatch
// would mix up the controls; here it stops the build.
static_assert(PadButton::South == GLFW_GAMEPAD_BUTTON_A && PadButton::East == GLFW_GAMEPAD_BUTTON_B &&
                  PadButton::West == GLFW_GAMEPAD_BUTTON_X && PadButton::North == GLFW_GAMEPAD_BUTTON_Y &&
                  PadButton::LeftShoulder == GLFW_GAMEPAD_BUTTON_LEFT_BUMPER &&
                  PadButton::Start == GLFW_GAMEPAD_BUTTON_START && PadButton::DpadUp == GLFW_GAMEPAD_BUTTON_DPAD_UP &&
                  PadButton::DpadLeft == GLFW_GAMEPAD_BUTTON_DPAD_LEFT &&
                  PadButton::Count == GLFW_GAMEPAD_BUTTON_LAST + 1,
              "pad buttons keep the window library's gamepad values");
static_assert(PadAxis::LeftX == GLFW_GAMEPAD_AXIS_LEFT_X && PadAxis::RightY == GLFW_GAMEPAD_AXIS_RIGHT_Y &&
                  PadAxis::LeftTrigger == GLFW_GAMEPAD_AXIS_LEFT_TRIGGER &&
                  PadAxis::RightTrigger == GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER &&
                  PadAxis::Count == GLFW_GAMEPAD_AXIS_LAST + 1,
              "pad axes keep the window library's gamepad values");

void GamepadPoller::Poll(PadStates& pads) {
    bool taken[GLFW_JOYSTICK_LAST + 1] = {};
    // Runs before new pads are placed, so a slot freed now can be filled in the same poll. `taken`
    // keeps a pad that already has a slot from getting a second one.
    for (int& id : joystick) {
        if (id >= 0 && !glfwJoystickIsGamepad(id)) id = -1;
        if (id >= 0) taken[id] = true;
    }
    for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST; ++id) {
        if (taken[id] || !glfwJoystickIsGamepad(id)) continue;
        // When no slot is free the pad is passed over and tried again on the next poll.
        for (int& slot : joystick) {
            if (slot >= 0) continue;
            slot = id;
            break;
        }
    }
    for (int slot = 0; slot < MaxPads; ++slot) {
        PadState& pad = pads[static_cast<size_t>(slot)];
        GLFWgamepadstate state;
        if (joystick[slot] < 0 || !glfwGetGamepadState(joystick[slot], &state)) {
            // Resets the whole state, so a button held when the pad went does not stay down.
            pad = PadState{};
            continue;
        }
        pad.connected = true;
        // Bit n is button n: buttons 0 and 3 together give 9. Starting from zero is what releases
        // buttons.
        pad.buttons = 0;
        for (int button = 0; button < PadButton::Count; ++button) {
            if (state.buttons[button] == GLFW_PRESS) pad.buttons = static_cast<std::uint16_t>(pad.buttons | (1u << button));
        }
        for (int axis = 0; axis < PadAxis::Count; ++axis) pad.SetAxis(axis, state.axes[axis]);
    }
}

bool GamepadPoller::LoadMappings(const std::string& path) {
    std::string text;
    const GameFileCheck check = ReadGameFile(path, FileLimit::Document, "game pad mappings file", "GamepadPoller",
                                             "LoadMappings", text);
    // A refused file has been traced by ReadGameFile, and a missing one is not an error.
    if (check != GameFileCheck::Ok) return false;
    if (glfwUpdateGamepadMappings(text.c_str()) == GLFW_TRUE) return true;
    TraceError("GamepadPoller", "LoadMappings",
               "\"" + path + "\" holds a mapping the window library refused; the built-in mappings stay");
    return false;
}
