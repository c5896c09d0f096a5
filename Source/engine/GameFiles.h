#pragma once
// Opening the files the game reads: only regular files no larger than their kind can sensibly be,
// and for relative paths (every path a document names) only where the real place, links followed,
// is in the game folder. A link that leads elsewhere, a device, a pipe or an oversized file is
// refused with a trace line, so no read can run without end, block or pick up a file from outside.
#include <cstdint>
#include <string>
#include <string_view>

// How large each kind of file may be, in bytes.
namespace FileLimit {
constexpr std::uintmax_t SavedData = 1u << 20;    // settings and records
constexpr std::uintmax_t Document = 32u << 20;    // scenes, archetypes, tile maps, audio data
constexpr std::uintmax_t Image = 32u << 20;       // PNG art
constexpr std::uintmax_t Skeleton = 32u << 20;    // skeleton JSON and atlas text
constexpr std::uintmax_t Shader = 1u << 20;
constexpr std::uintmax_t Audio = 256u << 20;      // sounds and music streams
}  // namespace FileLimit

enum class GameFileCheck { Ok, Missing, Refused };

// Missing (no trace) when nothing is there at all; Refused, with the line
// "Class | ERROR | Operation | Refused "<path>": <reason>", when it is not a regular file, is
// relative and leads outside the game folder, or is larger than `limit` (`kind` names what it
// should be).
GameFileCheck CheckGameFile(const std::string& path, std::uintmax_t limit, std::string_view kind,
                            std::string_view className, std::string_view operation);

// CheckGameFile, then the whole file into `out`, never more than `limit` bytes.
GameFileCheck ReadGameFile(const std::string& path, std::uintmax_t limit, std::string_view kind,
                           std::string_view className, std::string_view operation, std::string& out);

// The folder the game is installed in: the nearest folder above the executable holding "Assets"
// (the working folder is always the game's too). Files read may lie in either, or in the save folder.
const std::string& InstallFolder();
