#pragma once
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

    bool IsKeyDown(int key) const { return key >= 0 && key < Key::Count && keysDown.test(static_cast<size_t>(key)); }
    bool IsButtonDown(int button) const {
        return button >= 0 && button < MouseButton::Count && (buttonsDown >> button) & 1u;
    }
};

// The reference view the cursor is given in.
constexpr double ReferenceWidth = 1600.0;
constexpr double ReferenceHeight = 900.0;
