#pragma once

// The engine's names for keys and mouse buttons. The values are the window library's codes
// (printable keys are their ASCII characters), so a key keeps its number everywhere: in the
// listener maps, in the trace lines and in recorded input. Only the window layer knows the
// library itself.
namespace Key {
enum : int {
    Space = 32,
    Apostrophe = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Num0 = 48, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape = 256,
    Enter = 257,
    Tab = 258,
    Backspace = 259,
    Right = 262,
    Left = 263,
    Down = 264,
    Up = 265,
    LeftShift = 340,
    LeftControl = 341,
    // One past the highest code the window layer passes on.
    Count = 349,
};
}

namespace MouseButton {
enum : int { Left = 0, Right = 1, Middle = 2, Count = 8 };
}

// A game pad's buttons and axes in the window library's standard gamepad layout (its values), the
// face buttons named by where they sit: South is A on one maker's pads and Cross on another's.
namespace PadButton {
enum : int {
    South = 0, East, West, North,
    LeftShoulder, RightShoulder,
    Back, Start, Guide,
    LeftThumb, RightThumb,
    DpadUp, DpadRight, DpadDown, DpadLeft,
    Count = 15,
};
}

// Sticks run -1..1 with y down; the triggers rest at -1 and reach 1 pulled all the way.
namespace PadAxis {
enum : int { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count = 6 };
}

// Modifier bits of a mouse-button edge.
namespace KeyMod {
enum : int { Shift = 1, Control = 2 };
}

// A key or button edge: what the callbacks record and a tick hands on.
enum KeyAction : int { ActionRelease = 0, ActionPress = 1, ActionRepeat = 2 };
