#pragma once
// The engine driver's input files: one line per run of frames,
//   <count> [KEY ...] [tap KEY|lmb]... [mouse X Y] [lmb] [rmb] [shift] [ctrl] [scroll DY]
//           [button PAD NAME]... [axis PAD NAME VALUE]... [connect PAD]... [disconnect PAD]...
// with "#" starting a comment. Game pads are numbered 1 to 4: a pad is plugged in from the first
// line that names it (or "connect"s it) until a "disconnect"; its buttons and axes, like keys,
// hold for their line only, and axes not named rest (sticks at 0, triggers at -1). Buttons are
// south east west north lb rb back start guide lthumb rthumb dup dright ddown dleft; axes are
// leftx lefty rightx righty (-1..1, y down) and lt rt (-1 at rest, 1 pulled). "tap" presses and lets go at the line's start, as a quick tap or a
// touchpad click inside one frame does. A line "step 1/N" (before the first run) makes a count unit 1/N
// s of game time, a whole number of ticks, so the script plays the same at every display rate;
// without it a unit is one display frame. Mouse positions are in the reference view 1600 x 900.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct InputLine {
    int count = 0;
    std::set<int> keys;  // Key:: codes held for the line
    std::set<int> tappedKeys;  // pressed and let go at the line's start
    bool tapLeft = false;
    bool moveMouse = false;
    double mouseX = 0.0, mouseY = 0.0;
    bool leftButton = false, rightButton = false;
    bool shift = false, ctrl = false;
    bool scroll = false;
    double scrollY = 0.0;
    // Per pad: named in this line (so plugged in), its buttons held and the axes set.
    struct PadLine {
        bool named = false;
        bool disconnect = false;
        unsigned buttons = 0;
        std::array<bool, 6> axisSet{};
        std::array<float, 6> axes{};
    };
    std::array<PadLine, 4> pads{};
    int sourceLine = 0;
};

struct InputScript {
    std::vector<InputLine> lines;
    // Ticks per count unit; 0 when a unit is a display frame.
    int ticksPerUnit = 0;
    int TotalFrames() const;
};

// The key code of a script key name (A-Z, 0-9, SPACE, ENTER, ...); -1 when unknown.
int ScriptKeyCode(const std::string& name);

// The pad button or axis of a script name ("south", "leftx"); -1 when unknown.
int ScriptPadButton(const std::string& name);
int ScriptPadAxis(const std::string& name);

// Parses a script; on failure returns nothing and says why in `error` (with the line number).
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error);
