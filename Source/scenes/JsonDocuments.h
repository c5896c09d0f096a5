#pragma once
// Every data file is a JSON document addressed by a bare name; its prefix picks the folder.
#include <string>

#include "engine/GameFiles.h"
#include "engine/JsonRead.h"

// "Object..." -> Assets/JSONs/LevelObjects/, "Scene..." -> Assets/JSONs/Scenes/,
// "Level..." -> Assets/JSONs/Levels/, "Stats..." -> the save folder, else Assets/JSONs/.
std::string ResolvePath(const std::string& name);

// A name that stays in its folder and means one file everywhere: an ordinary name
// (`IsOrdinaryName`: no separator, drive, control character, trailing dot or space, device
// name) without "..".
bool IsSafeDocumentName(const std::string& name);

// Deeper files are refused before parsing (a trace line), so no walk of a tree runs out of stack.
constexpr int MaxJsonDepth = 256;

enum class JsonFileResult { Read, CannotOpen, CannotParse };
// Reads a JSON file by path with strict, iterative parsing into `out` (left null unless Read).
// A leading UTF-8 byte order mark (Windows editors write one) is skipped. A file that is refused
// (GameFiles.h: a link out, a device, over `limit` bytes) or cannot be parsed is CannotParse with
// one trace line naming the file, and for parse errors the byte offset and the reason.
JsonFileResult ReadJsonFile(const std::string& path, JsonDocument& out, std::uintmax_t limit = FileLimit::Document);

// The parsed document, or a null value when the file cannot be read or parsed (strict JSON).
// A missing file is created holding only {"Name": name} and that object is returned.
JsonDocument LoadDocument(const std::string& name);

// Merges the document's members into the file's current object (same "Name" only) and
// writes it back through a temporary file, so the old file stays whole until the new one is.
void SaveDocument(const JsonValue& document, const std::string& name);

// Writes `text` to a temporary file beside `path` and renames it over `path`; false (and the
// old file untouched) when either step fails.
bool WriteFileWhole(const std::string& path, const std::string& text);

// The pretty form every saved file uses: 4-space indent, no trailing newline.
std::string WritePretty(const JsonValue& value);

// Member setters for documents the game writes: replace in place or append.
void SetMember(JsonDocument& document, const char* key, const std::string& value);
void SetMember(JsonDocument& document, const char* key, const char* value);
void SetMember(JsonDocument& document, const char* key, float value);
void SetMember(JsonDocument& document, const char* key, double value);
void SetMember(JsonDocument& document, const char* key, bool value);
