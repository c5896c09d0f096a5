#include "os/OsPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <direct.h>
#include <shlobj.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace tarn::os {

namespace {

std::string TrimTrailing(std::string s, char separator) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    while (s.size() > 1 && s.back() == separator) s.pop_back();
    return s;
}

}  // namespace

char PathSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

std::string ChooseDocumentsFolder(const std::string& xdgReport, const std::string& home) {
    std::string reported = TrimTrailing(xdgReport, '/');
    std::string homeTrimmed = TrimTrailing(home, '/');
    if (!reported.empty() && reported.front() == '/' && reported != homeTrimmed) return reported;
    if (homeTrimmed.empty()) return {};
    return homeTrimmed + "/Documents";
}

#ifdef _WIN32

DocumentsFolderResult DocumentsFolder() {
    wchar_t wide[MAX_PATH] = {};
    HRESULT hr = SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, wide);
    if (FAILED(hr)) return {{}, static_cast<long>(hr)};
    char narrow[MAX_PATH] = {};
    int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, MAX_PATH, nullptr, nullptr);
    if (n <= 0) return {{}, static_cast<long>(GetLastError())};
    return {narrow, 0};
}

MakeFolderResult MakeFolder(const std::string& path) {
    if (_mkdir(path.c_str()) == 0) return MakeFolderResult::Created;
    return errno == EEXIST ? MakeFolderResult::AlreadyExists : MakeFolderResult::Failed;
}

bool ShowMessage(const std::string& title, const std::string& text) {
    return MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING) != 0;
}

std::string ExecutablePath() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return std::string(path, n);
}

#else

DocumentsFolderResult DocumentsFolder() {
    const char* home = std::getenv("HOME");
    std::string report;
    // A fixed command line: nothing from outside reaches the shell.
    if (FILE* pipe = popen("xdg-user-dir DOCUMENTS 2>/dev/null", "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) report += buffer;
        pclose(pipe);
    }
    std::string chosen = ChooseDocumentsFolder(report, home ? home : "");
    if (chosen.empty()) return {{}, ENOENT};
    // A fresh account may have no documents folder yet; the game makes it, as a file manager would.
    if (MakeFolder(chosen) == MakeFolderResult::Failed) return {{}, errno ? errno : ENOENT};
    return {chosen, 0};
}

MakeFolderResult MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return MakeFolderResult::Created;
    if (errno == EEXIST) {
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return MakeFolderResult::AlreadyExists;
    }
    return MakeFolderResult::Failed;
}

bool ShowMessage(const std::string&, const std::string&) { return false; }

std::string ExecutablePath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return {};
    return std::string(path, static_cast<size_t>(n));
}

#endif

}  // namespace tarn::os
