#pragma once
// Starts one of the game's executables for a test and collects what it printed.
#include <string>
#include <vector>

class ChildProcess {
public:
    // Runs `program` with `args` in `workingFolder` with HOME set to `home` (kept when empty).
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workingFolder,
                 const std::string& home);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid > 0; }
    // SIGKILL ends the child at once; on Windows any other signal asks it to close, as the
    // console's Ctrl+Break and the window's close button do.
    void Signal(int signalNumber);
    // Waits at most `seconds`; kills the child when it takes longer. Returns the exit code, or
    // -1 when it did not exit normally.
    int Wait(double seconds);
    const std::string& Stdout() const { return out; }
    // What the child has printed on its standard output so far, while it runs.
    std::string StdoutSoFar() const;
    const std::string& Stderr() const { return err; }

private:
    int pid = -1;
#ifdef _WIN32
    void* process = nullptr;  // the child's process handle
    bool killed = false;      // ended by Signal(SIGKILL): it did not exit normally
#endif
    std::string outPath, errPath, out, err;
};
