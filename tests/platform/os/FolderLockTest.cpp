#include "os/FolderLock.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#else
#include <process.h>
#define getpid _getpid
#endif

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using tarn::os::FolderLock;

fs::path FreshLockFolder(const char* tag) {
    fs::path folder = fs::temp_directory_path() / ("tarn_lock_" + std::string(tag) + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    const fs::path folder = FreshLockFolder("second");
    FolderLock first, second;
    EXPECT_EQ(first.Acquire(folder.string(), "game.lock"), FolderLock::Result::Held);
    EXPECT_EQ(second.Acquire(folder.string(), "game.lock"), FolderLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    // Another lock file in the same folder is a different lock.
    EXPECT_EQ(second.Acquire(folder.string(), "other.lock"), FolderLock::Result::Held);
    first.Release();
    EXPECT_EQ(second.Acquire(folder.string(), "game.lock"), FolderLock::Result::Held);
    second.Release();  // Windows removes no file that is held open
    fs::remove_all(folder);
}

// The folder comes as UTF-8 (a user folder of any name); on Windows the lock file is opened by
// its wide name, so it lands in that folder and holds there.
TEST(FolderLock, HoldsInAFolderWhoseNameIsNotAscii) {
    const fs::path folder = FreshLockFolder("unicode") / fs::path(u8"Jörg Ωmega");
    fs::create_directories(folder);
    const std::u8string name = folder.u8string();
    const std::string utf8(name.begin(), name.end());
    FolderLock first, second;
    ASSERT_EQ(first.Acquire(utf8, "game.lock"), FolderLock::Result::Held);
    EXPECT_EQ(second.Acquire(utf8, "game.lock"), FolderLock::Result::HeldElsewhere);
    EXPECT_TRUE(fs::exists(folder / "game.lock"));
    first.Release();
    EXPECT_EQ(second.Acquire(utf8, "game.lock"), FolderLock::Result::Held);
    second.Release();
    fs::remove_all(folder.parent_path());
}

// The other process is a fork, which Windows has not; there the test above covers the lock, a
// file opened without sharing, which holds against any other opener alike.
#ifndef _WIN32
TEST(FolderLock, AnotherProcessIsRefusedWhileItIsHeldAndLetInWhenTheHolderEnds) {
    const fs::path folder = FreshLockFolder("process");
    auto childResult = [&] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            FolderLock lock;
            ::_exit(static_cast<int>(lock.Acquire(folder.string(), "game.lock")));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? static_cast<FolderLock::Result>(WEXITSTATUS(status)) : FolderLock::Result::Failed;
    };
    {
        FolderLock held;
        ASSERT_EQ(held.Acquire(folder.string(), "game.lock"), FolderLock::Result::Held);
        EXPECT_EQ(childResult(), FolderLock::Result::HeldElsewhere);
    }
    EXPECT_EQ(childResult(), FolderLock::Result::Held);
    fs::remove_all(folder);
}

#endif

TEST(FolderLock, AFolderThatCannotHoldTheFileFails) {
    const fs::path folder = FreshLockFolder("missing");
    FolderLock lock;
    EXPECT_EQ(lock.Acquire((folder / "absent").string(), "game.lock"), FolderLock::Result::Failed);
    EXPECT_FALSE(lock.Held());
    fs::remove_all(folder);
}

}  // namespace
