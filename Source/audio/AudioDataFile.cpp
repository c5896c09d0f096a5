/*
 * Tests the paths that audio data names and loads JSON objects from them, reporting failures under
 * the calling class's name.
 */
#include "audio/AudioDataFile.h"

#include "engine/AssetPath.h"
#include "engine/Trace.h"
#include "scenes/JsonDocuments.h"

// The length test must come first: for a shorter path, size() - 5 would wrap round and compare
// would throw.
bool EndsInJson(const std::string& path) { return path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0; }

// Works on the text alone and does not touch the disk. The ".." test matches anywhere, so a name
// such as "a..b.json" is refused too.
bool IsGamePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    if (path.find("..") != std::string::npos || path.find(':') != std::string::npos) return false;
    return true;
}

bool ReadAudioDataFile(const std::string& path, std::string_view className, const std::string& failure,
                       JsonDocument& out) {
    if (!ConfineToGameFolder(path, "AudioDataFile", "Read")) return false;
    const JsonFileResult read = ReadJsonFile(path, out);
    if (read == JsonFileResult::CannotOpen) {
        TraceError(className, "Read", failure + ". Failed to open file.");
        return false;
    }
    // A file that parses but whose root is, say, an array counts as a parse failure, so after true
    // the caller can look up members directly. After false, out should not be used.
    if (read == JsonFileResult::CannotParse || !out.IsObject()) {
        TraceError(className, "Read", failure + ". Failed to parse file.");
        return false;
    }
    return true;
}
