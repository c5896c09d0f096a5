#pragma once
// The few things tests do differently on Windows and elsewhere: environment variables, links to
// the game's files, the test home folder, executable names and running a command. Header only,
// so the platform layers' tests use it too; it includes nothing of the game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testplatform {

// Text as UTF-8 and back, whatever the system's code page (the game's paths are UTF-8).
inline std::wstring WideFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
}
inline std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// `value` is UTF-8; Windows sets it through the wide call, so the game reads it back whole.
inline void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
    _wputenv_s(WideFromUtf8(name).c_str(), WideFromUtf8(value).c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

inline void UnsetEnvironment(const char* name) {
#ifdef _WIN32
    _wputenv_s(WideFromUtf8(name).c_str(), L"");  // an empty value removes the variable there
#else
    unsetenv(name);
#endif
}

// The user's home for the games a test runs in-process or starts: their save folder is then
// home/Documents/Quorvel/Tarnwick. Windows finds Documents through the shell, so there the
// game's documents-folder override says it.
inline void SetTestHome(const std::filesystem::path& home) {
    SetEnvironment("HOME", Utf8Of(home));
#ifdef _WIN32
    SetEnvironment("TARNWICK_DOCUMENTS", Utf8Of(home / "Documents"));
#endif
}

// `link` shows the folder `target`: a symbolic link, or on Windows (where links need a privilege
// and MinGW's library has none) a copy.
inline void LinkFolder(const std::filesystem::path& target, const std::filesystem::path& link) {
#ifdef _WIN32
    std::filesystem::copy(target, link, std::filesystem::copy_options::recursive);
#else
    std::filesystem::create_directory_symlink(target, link);
#endif
}

inline void LinkFile(const std::filesystem::path& target, const std::filesystem::path& link) {
#ifdef _WIN32
    std::filesystem::copy_file(target, link);
#else
    std::filesystem::create_symlink(target, link);
#endif
}

inline int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

// One argument for the command interpreter: single quotes for sh, double quotes for cmd.
inline std::string QuoteArgument(const std::string& argument) {
#ifdef _WIN32
    std::string quoted = "\"";
    for (char c : argument) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
#else
    std::string quoted = "'";
    for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

struct CommandResult {
    int exitCode = -1;
    std::string out;
};

// Runs a command line through the command interpreter and collects its standard output.
inline CommandResult RunCommand(const std::string& commandLine) {
    CommandResult result;
#ifdef _WIN32
    // cmd strips one pair of quotes around the whole line.
    FILE* pipe = _popen(("\"" + commandLine + "\"").c_str(), "rb");
#else
    FILE* pipe = popen(commandLine.c_str(), "r");
#endif
    if (!pipe) return result;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
#ifdef _WIN32
    result.exitCode = _pclose(pipe);
#else
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return result;
}

}  // namespace testplatform
