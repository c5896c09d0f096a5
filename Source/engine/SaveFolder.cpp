#include "engine/SaveFolder.h"

#include <iostream>

#include "os/OsPaths.h"

namespace {
std::string saveFolderPath;
}

const std::string& SaveFolderPath() { return saveFolderPath; }

void SetSaveFolderPath(const std::string& path) { saveFolderPath = path; }

void MakeSaveFolder() {
    using tarn::os::MakeFolderResult;
    saveFolderPath.clear();
    tarn::os::DocumentsFolderResult documents = tarn::os::DocumentsFolder();
    if (documents.path.empty()) {
        std::cout << "Error: " << documents.error << "\n";
        return;
    }
    const char separator = tarn::os::PathSeparator();
    std::string path = documents.path + separator + "Quorvel";
    tarn::os::MakeFolder(path);  // usually exists already
    path += separator;
    path += "Tarnwick";
    MakeFolderResult made = tarn::os::MakeFolder(path);
    // Windows limits paths to 260 characters.
    if (made != MakeFolderResult::Failed && path.size() < 260) saveFolderPath = path + separator;
}
