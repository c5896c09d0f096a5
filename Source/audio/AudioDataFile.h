#pragma once
// The JSON files the audio components name by path (sound descriptors, audio source data).
#include <string>
#include <string_view>

#include "engine/JsonRead.h"

// Whether a path names a JSON data file (".json", case-sensitive) rather than audio.
bool EndsInJson(const std::string& path);

// Whether a path read from a file stays inside the game folder: relative, no "..", no drive.
bool IsGamePath(const std::string& path);

// Reads an object from `path` into `out`; on failure writes the error line
// "<className> | ERROR | Read | <failure>. Failed to open file." (or ". Failed to parse file.")
// and returns false.
bool ReadAudioDataFile(const std::string& path, std::string_view className, const std::string& failure,
                       JsonDocument& out);
