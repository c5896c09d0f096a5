#pragma once
// The player's options ("Stats_Config") and level results ("Stats_Records") in the save folder.
#include <string>

#include "engine/JsonRead.h"

// Process-wide options; all on until the saved settings say otherwise.
struct GameOptions {
    bool motion = true;    // decorative movement to the music
    bool flashing = true;  // flashing effects such as the spectrum display
    bool cameraLead = true;   // the view runs ahead of the skater and looks up to waiting customers
    bool screenShake = true;  // a small shake of the view on a boost and a hard landing (with motion on)
    bool ghost = true;     // the level's best run races the player as a ghost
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
