/*
 * Checks where saves go: MakeSaveFolder either builds a folder under the home's Documents, or
 * leaves the save path empty and traces why, and a copy that holds the folder clears leftover
 * temporaries. Each test works inside a scoped working folder, points HOME into it with
 * ScopedHome, calls MakeSaveFolder, then looks at the path, the trace or the files left. The save
 * path is shared state that outlives a test, so each one ends by setting it back to empty.
 */
#include "engine/SaveFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "os/OsPaths.h"
#include "support/TestSupport.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

class ScopedHome {
public:
    explicit ScopedHome(const fs::path& home) {
        // Copied into a string before HOME changes, because the pointer from getenv may not
        // survive that change. An unset HOME leaves `previous` empty, so the destructor can tell
        // it from one set to "".
        if (const char* old = std::getenv("HOME")) previous = old;
        testplatform::SetTestHome(home);
    }
    ~ScopedHome() {
        if (previous) testplatform::SetEnvironment("HOME", *previous);
        else testplatform::UnsetEnvironment("HOME");
        testplatform::UnsetEnvironment("TARNWICK_DOCUMENTS");
    }

private:
    std::optional<std::string> previous;
};

// Where the settings went must be findable when the usual folder cannot be made.
TEST(SaveFolder, FallingBackToTheWorkingFolderIsTraced) {
    ScopedWorkingFolder folder;
    fs::create_directories("blocked/Documents");
    // A regular file takes the name the folder needs, so creating the folder fails even though
    // Documents exists.
    WriteWholeFile("blocked/Documents/Quorvel", "a file where the folder should be");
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
            // Searching backwards from position 0 can only match at the very start, so this is a
            // "starts with" check.
            EXPECT_EQ(trace.Text().rfind(std::string("SaveFolder | ERROR | MakeSaveFolder | ") + c.reason, 0), 0u)
                << trace.Text();
            EXPECT_NE(trace.Text().find("; settings and records are kept in the working folder " + fs::current_path().string() + "\n"),
                      std::string::npos)
                << trace.Text();
        } else {
            // Native separators (Windows writes "\\"), ending in one.
            const fs::path expected = folder.Path() / "fine" / "Documents" / "Quorvel" / "Tarnwick" / "";
            // Normalising keeps a trailing separator, which is why `expected` ends in an empty
            // element: without it the two paths would differ.
            EXPECT_EQ(fs::path(SaveFolderPath()).lexically_normal(), expected.lexically_normal()) << SaveFolderPath();
            EXPECT_EQ(SaveFolderPath().back(), tarn::os::PathSeparator());
            EXPECT_EQ(trace.Text(), "");
        }
    }
    SetSaveFolderPath("");
}

// A save cut off by a kill leaves its temporary file; the next copy to hold the folder removes
// those and nothing else.
TEST(SaveFolder, TheHolderRemovesTemporariesOfUnfinishedSaves) {
    ScopedWorkingFolder folder;
    const fs::path save = folder.Path() / "home/Documents/Quorvel/Tarnwick";
    // The names to be removed are a saved file's name, a dot, sixteen hex digits, a dash, a number
    // and ".tmp". The kept ones each miss part of that.
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"Stats_Config.json.0123456789abcdef-0.tmp", true},
        {"Stats_Records.json.fedcba9876543210-17.tmp", true},
        {"Stats_Records.json.bad.0000000000000000-2.tmp", true},
        {"Replay_Scene_LevelOne_Best.replay.0123456789abcdef-3.tmp", true},
        {"Replay_Scene_LevelOne_Best.replay", false},
        {"Stats_Config.json", false},
        {"Stats_Config.json.bad", false},
        {"notes.tmp", false},
        {"Stats_Config.json.tmp", false},             // not a name the game writes
        {"Other.json.0123456789abcdef-0.tmp", false},  // not a saved file's
    };
    for (const auto& c : cases) WriteWholeFile(save / c.name, "x");
    {
        ScopedHome home(folder.Path() / "home");
        MakeSaveFolder();
        ASSERT_TRUE(SavingAllowed());
    }
    for (const auto& c : cases) EXPECT_EQ(fs::exists(save / c.name), !c.removed) << c.name;
    SetSaveFolderPath("");
}

}  // namespace
