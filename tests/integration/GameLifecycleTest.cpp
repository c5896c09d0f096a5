/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its output
 * and the trace log it leaves behind. Each run gets a temporary folder with linked assets and its
 * own log folder, so a trace holds the lines of one run only. Two tests let the game start, send
 * it a signal and expect an orderly shutdown with code 0. The last takes the display away and
 * expects an early exit with code 1 from both the game and the driver.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

// A working folder that looks like the repository to the game: its assets and shaders, and an
// empty trace folder of its own.
fs::path MakeGameFolder(const fs::path& root) {
    // Creates `root` as well, which the link to the assets needs as its parent.
    fs::create_directories(root / "Logs" / "Trace");
    testplatform::LinkFolder(fs::path(TARNWICK_SOURCE_DIR) / "Assets", root / "Assets");
    // Source is a real folder, so that only the shaders inside it are linked.
    fs::create_directories(root / "Source");
    testplatform::LinkFolder(fs::path(TARNWICK_SOURCE_DIR) / "Source" / "Shaders", root / "Source" / "Shaders");
    return root;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so a prefix
        // further along does not count.
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST(GameLifecycle, StartsRunsAndShutsDownInOrderOnSigterm) {
    ScopedWorkingFolder folder;
    fs::path game = MakeGameFolder(folder.Path() / "game");
    fs::path home = folder.Path() / "home";
    fs::create_directories(home);

    ChildProcess child(TARNWICK_GAME_EXE, {}, game.string(), home.string());
    ASSERT_TRUE(child.Started());
    // The game needs time to start before the signal: a SIGTERM that arrives before the program
    // handles it ends the process by default, without the shutdown checked below.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    child.Signal(SIGTERM);
    int code = child.Wait(30.0);
    EXPECT_EQ(code, 0) << child.Stderr();

    const std::string banner = "~~~~~~~~~~~~~~~~~~~~~ PROGRAM TERMINATED ~~~~~~~~~~~~~~~~~~~~~";
    EXPECT_NE(child.Stdout().find("\n\n" + banner + "\n"), std::string::npos) << child.Stdout();

    std::string trace = ReadWholeFile(game / "Logs" / "Trace" / "Trace.log");
    std::vector<std::string> added, initialised, deleted;
    for (const std::string& line : LinesStartingWith(trace, "Added System: ")) {
        std::string name = line.substr(14);
        // The suffix is 21 characters long. A shorter rest would make the unsigned subtraction
        // below wrap around.
        ASSERT_GE(name.size(), 21u);
        EXPECT_EQ(name.substr(name.size() - 21), ", to the engine list.");
        added.push_back(name.substr(0, name.size() - 21));
    }
    for (const std::string& line : LinesStartingWith(trace, "Initializing System: "))
        initialised.push_back(line.substr(21, line.size() - 22));
    // Drops the 17-character prefix and the closing full stop: "Deleting System: Window System."
    // has 31 characters, so 13 are kept, "Window System".
    for (const std::string& line : LinesStartingWith(trace, "Deleting System: "))
        deleted.push_back(line.substr(17, line.size() - 18));

    // The order matters as much as the names. A system added to the engine, or moved within it,
    // has to be changed here too.
    const std::vector<std::string> systems = {
        "Window System", "EventSystem",       "Input System",    "Clock",
        "Audio System",  "TempoTools",        "Maestro",         "Particle System",
        "GameObjectManager", "Scene Manager", "Steamworks System", "Graphics System"};
    EXPECT_EQ(added, systems);
    EXPECT_EQ(initialised, added);
    // Systems go in the reverse of the order they were added, so the Window System, added first,
    // is deleted last.
    EXPECT_EQ(deleted, std::vector<std::string>(added.rbegin(), added.rend()));

    size_t init = trace.find("Initializing the Engine.\n");
    size_t shutdown = trace.find("Shutting down the engine.\n");
    ASSERT_NE(init, std::string::npos);
    ASSERT_NE(shutdown, std::string::npos);
    // Each find gives the first match, so these compare where each phase begins: all its later
    // lines come after that point.
    EXPECT_LT(trace.find("Added System: "), init);
    EXPECT_LT(init, trace.find("Initializing System: "));
    EXPECT_LT(shutdown, trace.find("Deleting System: "));

    // No documents folder configured: $HOME/Documents/Quorvel/Tarnwick.
    EXPECT_TRUE(fs::is_directory(home / "Documents" / "Quorvel" / "Tarnwick"));
}

TEST(GameLifecycle, SigintEndsTheGameTheSameWay) {
    ScopedWorkingFolder folder;
    fs::path game = MakeGameFolder(folder.Path() / "game");
    ChildProcess child(TARNWICK_GAME_EXE, {}, game.string(), folder.Path().string());
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    child.Signal(SIGINT);
    EXPECT_EQ(child.Wait(30.0), 0) << child.Stderr();
    // The Window System is the last one deleted, so its line shows that the shutdown ran through
    // to the end.
    EXPECT_NE(ReadWholeFile(game / "Logs" / "Trace" / "Trace.log").find("Deleting System: Window System."),
              std::string::npos);
}

// Without a display neither the game nor the driver can open a window: both stop at once with
// exit code 1 and say why, on standard error and in the trace log.
TEST(GameLifecycle, WithoutADisplayExitsWithOneAndSaysWhy) {
    const std::string message =
        "Tarnwick cannot start: no window could be opened. Is a display available (DISPLAY or WAYLAND_DISPLAY)?";
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> args;
    };
    // The driver is started without --headless, so it needs a window just as the game does.
    const Case cases[] = {
        {"the game", TARNWICK_GAME_EXE, {}},
        {"the driver", TARNWICK_SIM_EXE, {"--frames", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkingFolder folder;
        fs::path game = MakeGameFolder(folder.Path() / "game");
        fs::path home = folder.Path() / "home";
        fs::create_directories(home);
        // The child inherits the environment as it is when it is started.
        const char* display = std::getenv("DISPLAY");
        // Copied because the pointer from getenv may no longer be valid once the variable is
        // unset. The pointer itself is used later only to tell a variable that was not set from an
        // empty one.
        const std::string savedDisplay = display ? display : "";
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const std::string savedWayland = wayland ? wayland : "";
        testplatform::UnsetEnvironment("DISPLAY");
        testplatform::UnsetEnvironment("WAYLAND_DISPLAY");
        ChildProcess child(c.program, c.args, game.string(), home.string());
        // Restored before the first ASSERT, which would leave the test early and keep later tests
        // in this process without a display. A variable that was not set stays unset.
        if (display) testplatform::SetEnvironment("DISPLAY", savedDisplay);
        if (wayland) testplatform::SetEnvironment("WAYLAND_DISPLAY", savedWayland);
        ASSERT_TRUE(child.Started());
        EXPECT_EQ(child.Wait(30.0), 1) << child.Stderr();
        EXPECT_NE(child.Stderr().find(message), std::string::npos) << child.Stderr();
        const std::string trace = ReadWholeFile(game / "Logs" / "Trace" / "Trace.log");
        // The newline after the message makes sure that nothing follows it on its trace line.
        EXPECT_NE(trace.find("Window | ERROR | Create | " + message + "\n"), std::string::npos) << trace;
    }
}

}  // namespace
