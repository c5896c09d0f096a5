/*
 * Answers the game's questions to the operating system with two sets of bodies, one for Windows
 * and one for POSIX, chosen when compiling. DocumentsFolder takes the environment override first
 * and otherwise the system's own report, trims it and hands back either a path or an error code.
 * MakeFolder serves it and leaves the reason for a failure in errno, which DocumentsFolder reads
 * straight afterwards. Text stays UTF-8 throughout, and the Windows bodies turn it into wide
 * characters only at the system call.
 */
#include "os/OsPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <psapi.h>
#include <shlobj.h>
#else
#include <fstream>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace tarn::os {

namespace {

// Line ends go first, since a separator may stand before them: "/home/user/\n" becomes
// "/home/user". A lone separator is kept, so the root folder does not turn into an empty string.
std::string TrimTrailing(std::string s, char separator) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    while (s.size() > 1 && s.back() == separator) s.pop_back();
    return s;
}

std::string DocumentsOverride() {
#ifdef _WIN32
    // The process's own environment block: the C runtime's wide copy may not follow a change
    // made through its narrow calls.
    wchar_t value[32768];
    const DWORD n = GetEnvironmentVariableW(L"TARNWICK_DOCUMENTS", value, 32768);
    // A result of 32768 or more is the size needed, not a length written, so a value that does not
    // fit counts as unset, like an empty one.
    return n > 0 && n < 32768 ? Utf8FromPath(std::filesystem::path(std::wstring(value, n))) : std::string();
#else
    const char* value = std::getenv("TARNWICK_DOCUMENTS");
    return value ? value : "";
#endif
}

}  // namespace

std::filesystem::path PathFromUtf8(const std::string& utf8) {
    // The char8_t text makes the path decode it as UTF-8; plain char would be read in the system's
    // narrow code page on Windows.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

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
    // A report of "/home/user\n" with HOME "/home/user/" trims to two equal strings, so the result
    // is "/home/user/Documents". A relative or empty report falls through the same way, and
    // without a home either the result is empty.
    if (!reported.empty() && reported.front() == '/' && reported != homeTrimmed) return reported;
    if (homeTrimmed.empty()) return {};
    return homeTrimmed + "/Documents";
}

#ifdef _WIN32

DocumentsFolderResult DocumentsFolder() {
    std::string chosen = TrimTrailing(DocumentsOverride(), '\\');
    if (chosen.empty()) {
        // The wide-character call: any user name, any length.
        PWSTR wide = nullptr;
        const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &wide);
        if (SUCCEEDED(hr)) chosen = Utf8FromPath(std::filesystem::path(wide));
        // The shell wants this freed after a failure too, so it comes before the return below; a
        // null pointer is fine here.
        CoTaskMemFree(wide);
        if (FAILED(hr)) return {{}, static_cast<long>(hr)};
    } else if (MakeFolder(chosen) == MakeFolderResult::Failed) {
        // ENOENT steps in for a zero errno, because an empty path must come with a nonzero error.
        return {{}, errno ? errno : ENOENT};
    }
    return {chosen, 0};
}

MakeFolderResult MakeFolder(const std::string& path) {
    const std::filesystem::path native = PathFromUtf8(path);
    if (_wmkdir(native.c_str()) == 0) return MakeFolderResult::Created;
    // EEXIST is also what a plain file of that name gives, so the attributes decide. Only the last
    // folder of the path is made; a missing parent is a failure.
    if (errno == EEXIST) {
        const DWORD attributes = GetFileAttributesW(native.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return MakeFolderResult::AlreadyExists;
    }
    return MakeFolderResult::Failed;
}

std::string ExecutablePath() {
    // Grown until the name fits: no MAX_PATH cut.
    std::wstring buffer(512, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A name that was cut fills the buffer and returns its whole size, so only a smaller count
        // is complete; otherwise 512 characters become 1024 and the call is repeated.
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return Utf8FromPath(std::filesystem::path(buffer));
}

bool ShowMessage(const std::string& title, const std::string& text) {
    return MessageBoxW(nullptr, PathFromUtf8(text).c_str(), PathFromUtf8(title).c_str(), MB_OK | MB_ICONWARNING) != 0;
}

long ResidentMemoryKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // The kernel's own entry point, so nothing more than kernel32 is linked.
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void KeepControllerLibrariesLoaded() {
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll", L"xinput1_2.dll",
                                L"xinput1_1.dll", L"dinput8.dll"}) {
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, name, &module);  // only if loaded
    }
}

namespace {
void (*consoleStop)() = nullptr;

// Windows calls this on a thread of its own, so the stop function runs beside the main thread.
// After a close event the process ends soon after the handler returns.
BOOL WINAPI ConsoleStopHandler(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    if (consoleStop) consoleStop();
    return TRUE;
}
}  // namespace

void OnConsoleStop(void (*stop)()) {
    // Stored before the handler is registered, so the first event already finds it.
    consoleStop = stop;
    SetConsoleCtrlHandler(ConsoleStopHandler, TRUE);
}

#else

DocumentsFolderResult DocumentsFolder() {
    const std::string override = TrimTrailing(DocumentsOverride(), '/');
    if (!override.empty()) {
        if (MakeFolder(override) == MakeFolderResult::Failed) return {{}, errno ? errno : ENOENT};
        return {override, 0};
    }
    const char* home = std::getenv("HOME");
    std::string report;
    // A fixed command line: nothing from outside reaches the shell.
    if (FILE* pipe = popen("xdg-user-dir DOCUMENTS 2>/dev/null", "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) report += buffer;
        pclose(pipe);
    }
    // When the tool is missing or prints nothing, the report is empty and the choice rests on HOME
    // alone.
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
        // stat follows links, so a link to a folder counts as a folder.
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return MakeFolderResult::AlreadyExists;
    }
    return MakeFolderResult::Failed;
}

bool ShowMessage(const std::string&, const std::string&) { return false; }

std::string ExecutablePath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator and cuts silently; a full buffer may be a cut path and is given
    // up.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return {};
    return std::string(path, static_cast<size_t>(n));
}

long ResidentMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

void UseBinaryStandardStreams() {}

void KeepControllerLibrariesLoaded() {}

void OnConsoleStop(void (*)()) {}

#endif

}  // namespace tarn::os
