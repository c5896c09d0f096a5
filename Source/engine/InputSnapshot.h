#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/Keys.h"

// A key or mouse-button edge, in the order it happened.
struct InputEdge {
    enum Kind : std::uint8_t { KeyEdge, ButtonEdge };
    Kind kind = KeyEdge;
    int code = 0;        // a Key:: or MouseButton:: code
    bool down = false;   // pressed (true) or released
    int mods = 0;        // KeyMod bits, for buttons
};

// One game pad as a tick saw it. Axes are kept in steps of 1/32767, so a tick's input is the same
// numbers wherever it is read back (a replay, another machine).
struct PadState {
    bool connected = false;
    std::uint16_t buttons = 0;  // bit per PadButton
    std::array<std::int16_t, PadAxis::Count> axes{};

    bool IsButtonDown(int button) const {
        return button >= 0 && button < PadButton::Count && (buttons >> button) & 1u;
    }
    float Axis(int axis) const {
        return axis >= 0 && axis < PadAxis::Count ? static_cast<float>(axes[static_cast<size_t>(axis)]) / AxisSteps : 0.0f;
    }
    // -1..1 into steps, out-of-range and non-numbers clamped.
    static std::int16_t AxisValue(float value);
    void SetAxis(int axis, float value) {
        if (axis >= 0 && axis < PadAxis::Count) axes[static_cast<size_t>(axis)] = AxisValue(value);
    }
    bool operator==(const PadState&) const = default;

    static constexpr float AxisSteps = 32767.0f;
    // A pad with nothing pressed: the triggers rest at -1.
    static PadState Idle();
};

// Game pads are kept in a few slots; a pad keeps its slot from connection to disconnection.
constexpr int MaxPads = 4;
using PadStates = std::array<PadState, MaxPads>;

// Everything one simulation tick knows of the player's input. A source hands out one per tick;
// the edges never hold two edges of one key or button (the second waits for the next tick), so
// the state after the tick follows from the state before it and the edges, and a run of ticks
// can be stored as its states alone.
struct InputSnapshot {
    std::vector<InputEdge> edges;
    std::bitset<Key::Count> keysDown;  // after this tick's edges
    unsigned buttonsDown = 0;          // bit per mouse button, after this tick's edges
    // The cursor in the reference view of 1600 x 900, whatever the window's size.
    double cursorX = 0.0, cursorY = 0.0;
    bool scrolled = false;
    double scrollY = 0.0;  // the wheel's movement in this tick
    // The game pads, polled once a tick (state only: a pad has no edges of its own).
    PadStates pads{};

    bool IsKeyDown(int key) const { return key >= 0 && key < Key::Count && keysDown.test(static_cast<size_t>(key)); }
    bool IsButtonDown(int button) const {
        return button >= 0 && button < MouseButton::Count && (buttonsDown >> button) & 1u;
    }
};

inline std::int16_t PadState::AxisValue(float value) {
    if (value != value) return 0;  // not a number: at rest
    if (value <= -1.0f) return static_cast<std::int16_t>(-AxisSteps);
    if (value >= 1.0f) return static_cast<std::int16_t>(AxisSteps);
    const float scaled = value * AxisSteps;
    return static_cast<std::int16_t>(scaled < 0.0f ? scaled - 0.5f : scaled + 0.5f);
}

inline PadState PadState::Idle() {
    PadState pad;
    pad.connected = true;
    pad.SetAxis(PadAxis::LeftTrigger, -1.0f);
    pad.SetAxis(PadAxis::RightTrigger, -1.0f);
    return pad;
}

// The reference view the cursor is given in.
constexpr double ReferenceWidth = 1600.0;
constexpr double ReferenceHeight = 900.0;
