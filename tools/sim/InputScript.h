#pragma once
// The engine driver's input files: one line per run of frames,
//   <count> [KEY ...] [tap KEY|lmb]... [mouse X Y] [lmb] [rmb] [shift] [ctrl] [scroll DY]
// with "#" starting a comment. "tap" presses and lets go at the line's start, as a quick tap or a
// touchpad click inside one frame does. A line "step 1/N" (before the first run) makes a count unit 1/N
// s of game time, a whole number of ticks, so the script plays the same at every display rate;
// without it a unit is one display frame. Mouse positions are in the reference view 1600 x 900.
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

// Parses a script; on failure returns nothing and says why in `error` (with the line number).
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error);
