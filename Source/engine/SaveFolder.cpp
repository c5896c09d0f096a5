#include "engine/SaveFolder.h"

#include <filesystem>
#include <iostream>
#include <regex>
#include <system_error>

#include "engine/Trace.h"
#include "os/FolderLock.h"
#include "os/OsPaths.h"

namespace {

std::string saveFolderPath;
tarn::os::FolderLock saveFolderLock;
bool savingAllowed = true;
bool tellInMessageBox = true;

// The player should be able to find the files when the usual folder cannot be made.
void TraceFallback(const std::string& reason) {
    std::error_code error;
    const std::string here = tarn::os::Utf8FromPath(std::filesystem::current_path(error));
    TraceError("SaveFolder", "MakeSaveFolder",
               reason + "; settings and records are kept in the working folder " + (error ? "." : here));
}

// Temporary files of saves that never finished (the game was killed while writing): the saved
// files' names followed by the writer's token and count ("Stats_Config.json.<16 hex>-<n>.tmp").
bool IsLeftoverTemporary(const std::string& name) {
    static const std::regex pattern(R"((Stats_.*\.json(\.bad)?|Replay_.*\.(replay|ghost))\.[0-9a-f]{16}-[0-9]+\.tmp)");
    return std::regex_match(name, pattern);
}

// Only the holder of the lock writes there, so whatever temporary is left is a dead one's.
void RemoveLeftoverTemporaries(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(tarn::os::PathFromUtf8(folder), error)) {
        if (!IsLeftoverTemporary(tarn::os::Utf8FromPath(entry.path().filename()))) continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
}

// Two copies saving into one folder would overwrite each other's records, so only the first
// to start saves.
void LockSaveFolder() {
    const std::string folder = saveFolderPath.empty() ? std::string(".") : saveFolderPath;
    savingAllowed = true;
    switch (saveFolderLock.Acquire(folder, "Tarnwick.lock")) {
        case tarn::os::FolderLock::Result::Held: RemoveLeftoverTemporaries(folder); break;
        case tarn::os::FolderLock::Result::HeldElsewhere: {
            savingAllowed = false;
            const std::string message = "Another copy of Tarnwick is running with the save folder " + folder +
                                        "; this one runs without saving settings or records";
            std::cerr << "Tarnwick: " << message << std::endl;
            TraceError("SaveFolder", "MakeSaveFolder", message);
            if (tellInMessageBox) tarn::os::ShowMessage("Tarnwick", message + ".");
            break;
        }
        case tarn::os::FolderLock::Result::Failed:
            TraceWarning("SaveFolder", "MakeSaveFolder", "The save folder " + folder + " cannot be locked");
            break;
    }
}

}  // namespace

const std::string& SaveFolderPath() { return saveFolderPath; }

bool SavingAllowed() { return savingAllowed; }

void ReleaseSaveFolder() { saveFolderLock.Release(); }

void TellInMessageBox(bool on) { tellInMessageBox = on; }

void SetSaveFolderPath(const std::string& path) {
    saveFolderLock.Release();
    savingAllowed = true;
    saveFolderPath = path;
}

void MakeSaveFolder() {
    using tarn::os::MakeFolderResult;
    saveFolderPath.clear();
    tarn::os::DocumentsFolderResult documents = tarn::os::DocumentsFolder();
    if (documents.path.empty()) {
        std::cout << "Error: " << documents.error << "\n";
        TraceFallback("No documents folder (error " + std::to_string(documents.error) + ")");
        LockSaveFolder();
        return;
    }
    const char separator = tarn::os::PathSeparator();
    std::string path = documents.path + separator + "Quorvel";
    tarn::os::MakeFolder(path);  // usually exists already
    path += separator;
    path += "Tarnwick";
    MakeFolderResult made = tarn::os::MakeFolder(path);
    // Windows limits paths to 260 characters.
    if (made == MakeFolderResult::Failed) {
        TraceFallback("Cannot make the save folder " + path);
    } else if (path.size() >= 260) {
        TraceFallback("The save folder path is too long (" + std::to_string(path.size()) + " characters): " + path);
    } else {
        saveFolderPath = path + separator;
    }
    LockSaveFolder();
}
