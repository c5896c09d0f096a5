/*
 * Starts a program with its output and errors going to two temporary files and its input coming
 * from the null device, so that a test can signal it, wait for it and read what it wrote. The
 * constructor starts the child, StdoutSoFar reads the output file while it runs, and Wait ends the
 * affair: it fills out and err and returns the exit code, or -1. A pid above zero means a child
 * not yet waited for, and the other steps depend on that. Windows and POSIX have their own
 * versions of the same calls.
 */
#include "support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "support/TestSupport.h"
#include "support/TestPlatform.h"

namespace {
// Together with the process id this keeps the file names apart, between children of one test
// program and between programs running side by side.
int childCounter = 0;

#ifdef _WIN32
// One argument as the C runtime splits a command line: quotes, and backslashes before them doubled.
std::wstring QuoteForCommandLine(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    // Backslashes are held back until the next character is known, since only a quote after them
    // changes their meaning. One backslash before a quote becomes 1 * 2 + 1 = 3; before another
    // character it stays one.
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Backslashes at the end stand before the closing quote, which they would escape if they were
    // not doubled.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

HANDLE OpenForChild(const std::string& path, bool write) {
    // TRUE lets the child inherit the handle. The sharing flags below let the test read the file
    // while the child still writes it.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(testplatform::WideFromUtf8(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL CALLBACK CloseWindowsOf(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(processId)) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}
#endif
}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workingFolder, const std::string& home) {
    std::string stem = (std::filesystem::temp_directory_path() /
                        ("tarnwick_child_" + std::to_string(testplatform::ProcessId()) + "_" +
                         std::to_string(childCounter++)))
                           .string();
    outPath = stem + ".out";
    errPath = stem + ".err";
#ifdef _WIN32
    // Every text here is UTF-8 (a test folder may have any name).
    std::wstring commandLine = QuoteForCommandLine(testplatform::WideFromUtf8(program));
    for (const std::string& arg : args) commandLine += L" " + QuoteForCommandLine(testplatform::WideFromUtf8(arg));
    HANDLE outFile = OpenForChild(outPath, true);
    HANDLE errFile = OpenForChild(errPath, true);
    HANDLE nullFile = OpenForChild("NUL", false);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullFile;
    startup.hStdOutput = outFile;
    startup.hStdError = errFile;
    PROCESS_INFORMATION info{};
    // The child inherits the environment: its home is set here for the moment of the start.
    const wchar_t* oldHome = _wgetenv(L"HOME");
    // Copied, because the pointer from _wgetenv may not outlive the change to the environment
    // below.
    const std::wstring savedHome = oldHome ? oldHome : L"";
    const wchar_t* oldDocuments = _wgetenv(L"TARNWICK_DOCUMENTS");
    const std::wstring savedDocuments = oldDocuments ? oldDocuments : L"";
    if (!home.empty()) testplatform::SetTestHome(std::filesystem::path(testplatform::WideFromUtf8(home)));
    const std::wstring folder = testplatform::WideFromUtf8(workingFolder);
    // CreateProcessW may write into the command line, so it gets the string's own buffer. The new
    // process group lets Signal send a break to the child without hitting the test itself.
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP, nullptr,
                       folder.c_str(), &startup, &info)) {
        CloseHandle(info.hThread);
        process = info.hProcess;
        pid = static_cast<int>(info.dwProcessId);
    } else {
        // The test's message says why no child ran.
        err = "ChildProcess: CreateProcessW failed with error " + std::to_string(GetLastError()) + "\n";
    }
    if (!home.empty()) {
        _wputenv_s(L"HOME", savedHome.c_str());
        _wputenv_s(L"TARNWICK_DOCUMENTS", savedDocuments.c_str());
    }
    for (HANDLE h : {outFile, errFile, nullFile})
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
#else
    // A failed fork gives -1, which the pid checks in the other methods take as no child. The
    // child changes only its own copy of the environment and folder, so nothing has to be put
    // back.
    pid = fork();
    if (pid == 0) {
        int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nullFd = open("/dev/null", O_RDONLY);
        dup2(outFd, 1);
        dup2(errFd, 2);
        dup2(nullFd, 0);
        if (!home.empty()) testplatform::SetTestHome(home);
        // _exit leaves without running exit handlers or flushing buffers copied from the test.
        // Wait then returns 126 for a folder that could not be entered and 127 for a program that
        // could not be started.
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
#endif
}

ChildProcess::~ChildProcess() {
    // Wait kills a child still running after 5 s, so one that nobody waited for ends here. The
    // files go only after that, and the error code keeps a failed removal from throwing.
    if (pid > 0) Wait(5.0);
    std::error_code ignored;
    std::filesystem::remove(outPath, ignored);
    std::filesystem::remove(errPath, ignored);
}

std::string ChildProcess::StdoutSoFar() const { return ReadWholeFile(outPath); }

#ifdef _WIN32
void ChildProcess::Signal(int signalNumber) {
    if (pid <= 0) return;
    if (signalNumber == 9) {  // SIGKILL, which Windows does not name
        // Remembered so that Wait returns -1, as it does on POSIX for a child ended by a signal,
        // and not 137.
        killed = TerminateProcess(process, 137);
        return;
    }
    GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, static_cast<DWORD>(pid));
    EnumWindows(CloseWindowsOf, static_cast<LPARAM>(pid));
}

int ChildProcess::Wait(double seconds) {
    if (pid <= 0) return -1;
    DWORD code = 0;
    const bool exited = WaitForSingleObject(process, static_cast<DWORD>(seconds * 1000)) == WAIT_OBJECT_0;
    if (!exited) {
        TerminateProcess(process, 137);
        // TerminateProcess does not wait for the end, so this does; the output files are read only
        // once the child is gone.
        WaitForSingleObject(process, INFINITE);
    }
    const bool known = GetExitCodeProcess(process, &code);
    CloseHandle(process);
    process = nullptr;
    pid = -1;
    out = ReadWholeFile(outPath);
    err = ReadWholeFile(errPath);
    if (!exited || !known || killed) return -1;
    return static_cast<int>(code);
}
#else
void ChildProcess::Signal(int signalNumber) {
    if (pid > 0) kill(pid, signalNumber);
}

int ChildProcess::Wait(double seconds) {
    if (pid <= 0) return -1;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child so that no zombie stays behind; the status of -1 then
            // marks the timeout for the check at the end.
            waitpid(pid, &status, 0);
            done = pid;
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // From here on Signal does nothing and another Wait returns -1, so the number cannot hit a
    // later process that was given the same id.
    pid = -1;
    out = ReadWholeFile(outPath);
    err = ReadWholeFile(errPath);
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
#endif
