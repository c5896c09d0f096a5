#pragma once
// The player's options ("Stats_Config") and level results ("Stats_Records") in the save folder.
#include <string>

#include "engine/JsonRead.h"

// Process-wide options; both on until the saved settings say otherwise.
struct GameOptions {
    bool motion = true;    // decorative movement to the music
    bool flashing = true;  // flashing effects such as the spectrum display
};
GameOptions& Options();

// Applies the saved settings; false when the file has no "Fullscreen" key (a first run).
bool LoadSettings();
// Snapshots the current volumes, options and display mode into "Stats_Config".
void SaveSettings();
// A finished run of `sceneName`: its time, the next par to beat, and the best time so far.
void SaveRecord(float runTime, float parTime, const std::string& sceneName);

// The records document ("Stats_Records"; a null value when it cannot be read), read once per
// scene change and again after `SaveRecord`, so the screens that show records share one reading.
// Without a scene system it is read on every call.
const JsonValue& SavedRecords();
// How often the records file has been read so far.
int SavedRecordsReads();
