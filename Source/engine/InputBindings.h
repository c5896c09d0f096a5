#pragma once
// What the player's actions are bound to: keys and mouse buttons on one side, game pad buttons,
// triggers and stick directions on the other. Gameplay and the pause, mute and restart handlers
// ask for actions, never for keys, so a rebinding reaches all of them at once.
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/InputSnapshot.h"
#include "engine/JsonRead.h"

// In the order their held events reach listeners in a tick (moves, then grind, then jump, as the
// keys A, D, S, W always came).
namespace Action {
enum : int { MoveLeft = 0, MoveRight, Grind, Jump, Throw, Pause, Mute, Restart, Count };
}

// A keyboard binding is a key code, or a mouse button from here on.
constexpr int MouseBindingBase = 1000;

// A pad binding is a PadButton, or one of these.
namespace PadInput {
enum : int {
    LeftTrigger = PadButton::Count,
    RightTrigger,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    Count,
};
}

using ActionSet = std::bitset<Action::Count>;

class InputBindings {
public:
    std::array<std::vector<int>, Action::Count> keys;
    std::array<std::vector<int>, Action::Count> pad;
    // Stick deflections shorter than this (of a full 1) count as the stick at rest.
    float deadZone = DefaultDeadZone;

    static constexpr float DefaultDeadZone = 0.2f;
    static constexpr float MaxDeadZone = 0.9f;

    static InputBindings Defaults();

    // The actions the keys and buttons down hold.
    ActionSet KeyboardActions(const std::bitset<Key::Count>& keysDown, unsigned buttonsDown) const;
    // The actions one pad holds (none when it is not connected).
    ActionSet PadActions(const PadState& state) const;
    // Every pad code one pad holds: its buttons, triggers past half way, stick directions.
    std::bitset<PadInput::Count> PadInputsHeld(const PadState& state) const;
    // A stick past the radial dead zone: its direction, x right and y up, of length 1.
    bool StickDirection(const PadState& state, int axisX, int axisY, float& x, float& y) const;

    // `action` now answers to `code` first. Another action holding the code swaps: it gets the
    // code `action` had first in its place (or loses it when `action` had none).
    void BindKey(int action, int code);
    void BindPad(int action, int code);

    // "Move left", for the screens.
    static const char* ActionLabel(int action);
    // "MoveLeft", for the settings file.
    static const char* ActionKey(int action);
    // A binding's name ("A", "Space", "Left Mouse"; "South", "Left Stick Left"), the same in the
    // settings file and on the screens; empty for a code that has none.
    static std::string KeyName(int code);
    static std::string PadName(int code);
    // The code of a name; -1 when there is none.
    static int KeyFromName(const std::string& name);
    static int PadFromName(const std::string& name);
    // Whether a key or pad code can be bound at all.
    static bool IsKeyCode(int code) { return !KeyName(code).empty(); }
    static bool IsPadCode(int code) { return code >= 0 && code < PadInput::Count; }
    // What the screens show: every binding of the action, "W / Space"; "-" for none.
    std::string KeyText(int action) const;
    std::string PadText(int action) const;

    // Reads "KeyBindings", "PadBindings" and "PadDeadZone" of the settings; a member that is
    // missing keeps the default, a bad one gets a trace line and the default.
    void Read(const JsonValue& settings);
    // Writes the same members into `settings`.
    void Write(JsonValue& settings, JsonDocument::AllocatorType& allocator) const;

    bool operator==(const InputBindings&) const = default;
};
