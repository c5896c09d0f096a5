#pragma once
// The few operating-system services the game needs: where the user's documents live and
// making folders. Windows uses the shell; elsewhere the XDG user folders.
#include <string>

namespace tarn::os {

struct DocumentsFolderResult {
    std::string path;  // native separators, no trailing separator; empty on failure
    long error = 0;    // the platform's error code when path is empty
};

enum class MakeFolderResult { Created, AlreadyExists, Failed };

// Elsewhere than Windows the folder is made when missing.
DocumentsFolderResult DocumentsFolder();
MakeFolderResult MakeFolder(const std::string& path);
char PathSeparator();

// The running executable's full path, links resolved where the platform says; empty when unknown.
std::string ExecutablePath();

// A message box with one button where the platform has one (Windows); false elsewhere, where the
// caller's console line and trace line have to do.
bool ShowMessage(const std::string& title, const std::string& text);

// Exposed for tests: choose the documents folder from what xdg-user-dir reported and $HOME.
// xdg-user-dir reports the home folder itself when no documents folder is configured.
std::string ChooseDocumentsFolder(const std::string& xdgReport, const std::string& home);

}  // namespace tarn::os
