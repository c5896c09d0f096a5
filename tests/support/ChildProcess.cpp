/*
 * Runs a program as a forked child whose output goes to two temporary files. Files rather than
 * pipes mean that the child cannot block on a full pipe and its output can be read while it runs.
 * Wait reaps the child and loads both files into memory; the destructor waits if nobody has, then
 * deletes them.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TestSupport.h"

namespace {
int childCounter = 0;
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workingFolder, const std::string& home) {
    std::string stem = (std::filesystem::temp_directory_path() /
                        ("tarnwick_child_" + std::to_string(::getpid()) + "_" + std::to_string(childCounter++)))
                           .string();
    outPath = stem + ".out";
    errPath = stem + ".err";
    pid = fork();
    if (pid == 0) {
        int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nullFd = open("/dev/null", O_RDONLY);
        dup2(outFd, 1);
        dup2(errFd, 2);
        dup2(nullFd, 0);
        if (!home.empty()) setenv("HOME", home.c_str(), 1);
        // 126 reports a bad working folder and 127 a failed execv. _exit leaves without running
        // the exit handlers or flushing the buffers copied from the parent.
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // A child still running gets five seconds before Wait kills it.
    if (pid > 0) Wait(5.0);
    std::error_code ignored;
    std::filesystem::remove(outPath, ignored);
    std::filesystem::remove(errPath, ignored);
}

std::string ChildProcess::StdoutSoFar() const { return ReadWholeFile(outPath); }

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
            // Blocks only briefly after SIGKILL and reaps the child, so no zombie stays behind.
            waitpid(pid, &status, 0);
            done = pid;
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The system may reuse a reaped pid, so it is forgotten here: later signals do nothing, and a
    // second Wait returns -1, not the earlier exit code.
    pid = -1;
    out = ReadWholeFile(outPath);
    err = ReadWholeFile(errPath);
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
