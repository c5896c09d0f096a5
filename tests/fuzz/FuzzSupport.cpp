/*
 * Gives a fuzz target its own working folder with the asset directories in place, and a trace log
 * that discards its text. WriteInput remembers the paths it writes, and TidyFuzzFolder deletes
 * other regular files under Assets and Save. Both work with relative paths, so EnterFuzzFolder has
 * to come first.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <streambuf>
#include <system_error>

#include "engine/SaveFolder.h"
#include "engine/Trace.h"

namespace {

std::set<std::filesystem::path>& KeptFiles() {
    static std::set<std::filesystem::path> kept;
    return kept;
}

class NullBuffer : public std::streambuf {
protected:
    // Handing back the character, or the full count below, reports success; otherwise the stream
    // would go into a failed state.
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

void EnterFuzzFolder(const char* targetName) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart.
    const fs::path folder = fs::temp_directory_path() / (std::string("tarnwick_") + targetName + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    for (const char* sub : {"Assets/JSONs/LevelObjects", "Assets/JSONs/Scenes", "Assets/JSONs/Levels", "Assets/Art",
                            "Assets/Audio", "Logs/Trace", "Save"}) {
        fs::create_directories(folder / sub);
    }
    fs::current_path(folder);
    SetSaveFolderPath("Save/");
    // Static because the log goes on using the buffer after this function returns.
    static NullBuffer nothing;
    TraceLog().rdbuf(&nothing);
}

void TidyFuzzFolder() {
    namespace fs = std::filesystem;
    static unsigned calls = 0;
    // Walks the tree on every 256th call only, since doing so each run would be slow.
    if (++calls % 256 != 0) return;
    std::error_code error;
    for (const char* root : {"Assets", "Save"}) {
        for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error)) {
            if (it->is_regular_file(error) && !KeptFiles().count(fs::path(it->path()).lexically_normal())) {
                fs::remove(it->path(), error);
            }
        }
    }
}

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    KeptFiles().insert(std::filesystem::path(path).lexically_normal());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
