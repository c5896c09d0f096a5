/*
 * Runs MakeSaveFolder with HOME pointing at three prepared places and checks the resulting path
 * together with the trace. The home and the trace capture are made anew for each case, so no
 * report carries over into the next.
 */
#include "engine/SaveFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Sets HOME for one scope and restores it at the end, unsetting it if there was none. The old
// value is copied because setenv may invalidate the pointer from getenv.
class ScopedHome {
public:
    explicit ScopedHome(const fs::path& home) {
        if (const char* old = std::getenv("HOME")) previous = old;
        setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome() {
        if (previous) setenv("HOME", previous->c_str(), 1);
        else unsetenv("HOME");
    }

private:
    std::optional<std::string> previous;
};

// Where the settings went must be findable when the usual folder cannot be made.
TEST(SaveFolder, FallingBackToTheWorkingFolderIsTraced) {
    ScopedWorkingFolder folder;
    fs::create_directories("blocked/Documents");
    WriteWholeFile("blocked/Documents/Quorvel", "a file where the folder should be");
    // As HOME, a plain file cannot hold a Documents folder, so this case fails a step earlier than
    // "blocked".
    WriteWholeFile("plainfile", "not a folder");
    fs::create_directories("fine");
    const struct {
        const char* home;
        const char* reason;  // empty: the folder is made
    } cases[] = {
        {"plainfile", "No documents folder"},
        {"blocked", "Cannot make the save folder"},
        {"fine", ""},
    };
    for (const auto& c : cases) {
        ScopedHome home(folder.Path() / c.home);
        TraceCapture trace;
        MakeSaveFolder();
        if (*c.reason) {
            EXPECT_EQ(SaveFolderPath(), "") << c.home;
            // rfind from position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(trace.Text().rfind(std::string("SaveFolder | ERROR | MakeSaveFolder | ") + c.reason, 0), 0u)
                << trace.Text();
            EXPECT_NE(trace.Text().find("; settings and records are kept in the working folder " + fs::current_path().string() + "\n"),
                      std::string::npos)
                << trace.Text();
        } else {
            EXPECT_EQ(SaveFolderPath(), (folder.Path() / "fine/Documents/Quorvel/Tarnwick/").string());
            EXPECT_EQ(trace.Text(), "");
        }
    }
    // The path outlives the test, and the last case left it pointing into the temporary folder.
    SetSaveFolderPath("");
}

}  // namespace
