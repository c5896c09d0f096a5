#pragma once
#include <string>

// The folder for saved settings and records: Documents/Quorvel/Tarnwick/ with a trailing
// separator, or empty (the working directory) when it cannot be made.
const std::string& SaveFolderPath();

// Finds or makes the folder, remembers it and locks it for as long as the game runs (the lock
// file "Tarnwick.lock" in it); called once by start-up before any system exists. When another
// running copy holds the lock, this one says so and runs without saving; the holder removes the
// temporary files of saves that never finished.
void MakeSaveFolder();

// False while another copy of the game holds the save folder: nothing is written there.
bool SavingAllowed();

// Lets go of the save folder's lock at shutdown, so a copy started after this one saves (also
// when both ran in one process, as the tests' runs do).
void ReleaseSaveFolder();

// An unattended run (the engine driver) has nobody to click a message box away: it tells of
// another copy on standard error and in the trace log only. The game shows one.
void TellInMessageBox(bool on);

// Tests point the saved files somewhere of their own (unlocked, saving allowed).
void SetSaveFolderPath(const std::string& path);
