#pragma once
// The JSON files the audio components name by path (sound descriptors, audio source data).
#include <string>

#include "engine/JsonRead.h"

// Whether a path names a JSON data file (".json", case-sensitive) rather than audio.
bool EndsInJson(const std::string& path);

// Whether a path read from a file stays inside the game folder: relative, no "..", no drive.
bool IsGamePath(const std::string& path);

// Reads an object from `path` into `out`; on failure writes `failure` + ". Failed to open file."
// or ". Failed to parse file." to the trace log and returns false.
bool ReadAudioDataFile(const std::string& path, const std::string& failure, JsonDocument& out);
