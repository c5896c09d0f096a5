#pragma once
// Reading the saved records ("Stats_Records") for the level select and the results screen.
// A value of the wrong type counts as missing and writes one trace line.
#include <string>

#include "engine/JsonRead.h"

// The records document, read once per scene change (`SavedRecords`); a null value when the file
// cannot be read.
const JsonValue& LoadRecords();
// The number at `key`: false when missing or not a number (the second with a trace line).
bool RecordTime(const JsonValue& records, const std::string& key, const char* className, float& time);
// The level last finished ("LastLevel"): false when missing or not a string.
bool LastLevel(const JsonValue& records, const char* className, std::string& level);
// The level of the scene system's current level index; empty when the index is outside the list.
std::string CurrentLevelName();
