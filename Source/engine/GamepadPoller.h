#pragma once
// The window library's game pads, read once a tick into the snapshot's slots. A pad takes the
// first free slot when it appears and keeps it until it goes, so a second pad plugged in beside
// the first never moves the first one's input.
#include <string>

#include "engine/InputSnapshot.h"

class GamepadPoller {
public:
    // Reads every pad the window library maps as a gamepad into `pads`.
    void Poll(PadStates& pads);

    // Adds the mappings of an SDL-style "gamecontrollerdb.txt" to the library's built-in ones;
    // nothing when the file is missing, a trace line when it is refused or holds a bad mapping.
    static bool LoadMappings(const std::string& path);

    static constexpr const char* MappingsFile = "gamecontrollerdb.txt";

private:
    // The library's joystick id in each slot, -1 when free.
    int joystick[MaxPads] = {-1, -1, -1, -1};
};
