#pragma once
// The few operating-system services the game needs: where the user's documents live, making
// folders, where the executable is, paths as UTF-8 text, resident memory and a console's stop
// request. Windows
// uses the shell and its wide-character calls; elsewhere the XDG user folders and POSIX.
#include <filesystem>
#include <string>

namespace tarn::os {

struct DocumentsFolderResult {
    std::string path;  // native separators, no trailing separator; empty on failure
    long error = 0;    // the platform's error code when path is empty
};

enum class MakeFolderResult { Created, AlreadyExists, Failed };

// Elsewhere than Windows the folder is made when missing. A non-empty TARNWICK_DOCUMENTS in the
// environment takes the place of the user's folder (tests keep their saved files apart so).
DocumentsFolderResult DocumentsFolder();
// `path` is UTF-8. A file in the way is a failure, not an existing folder.
MakeFolderResult MakeFolder(const std::string& path);
char PathSeparator();

// Paths as the game keeps them (UTF-8 text) and as the file system takes them.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// The running executable's full path (UTF-8), links resolved where the platform says; empty when
// unknown.
std::string ExecutablePath();

// A message box with one button where the platform has one (Windows); false elsewhere, where the
// caller's console line and trace line have to do.
bool ShowMessage(const std::string& title, const std::string& text);

// This process's resident memory (its working set on Windows) in KiB; 0 when it cannot be read.
long ResidentMemoryKiB();

// Standard output and error write "\n" as it is (Windows would write "\r\n").
void UseBinaryStandardStreams();

// Windows: keeps the game-controller libraries that the windowing library loaded mapped until
// the process ends. Wine's XInput runs a thread of its own that outlives the library's unloading
// at shutdown, which crashed the game on its way out (and left it running, waiting on the crash
// handler). Elsewhere nothing to do.
void KeepControllerLibrariesLoaded();

// Calls `stop` when the console asks the program to end (Ctrl+C, Ctrl+Break, its window
// closed); elsewhere than Windows the signals do that.
void OnConsoleStop(void (*stop)());

// Exposed for tests: choose the documents folder from what xdg-user-dir reported and $HOME.
// xdg-user-dir reports the home folder itself when no documents folder is configured.
std::string ChooseDocumentsFolder(const std::string& xdgReport, const std::string& home);

}  // namespace tarn::os
