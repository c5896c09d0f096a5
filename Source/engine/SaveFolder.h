#pragma once
#include <string>

// The folder for saved settings and records: Documents/Quorvel/Tarnwick/ with a trailing
// separator, or empty (the working directory) when it cannot be made.
const std::string& SaveFolderPath();

// Finds or makes the folder and remembers it; called once by start-up before any system exists.
void MakeSaveFolder();

// Tests point the saved files somewhere of their own.
void SetSaveFolderPath(const std::string& path);
