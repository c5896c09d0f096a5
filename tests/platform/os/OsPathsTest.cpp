/*
 * Checks the path, folder and memory helpers of tarn::os against the real system, except for the
 * choice of the documents folder, which is fed plain strings and needs no particular machine. The
 * tests share no state; the one that creates files works in its own temporary folder and removes
 * it at the end.
 */
#include "os/OsPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(OsPaths, ChoosesDocumentsFolder) {
    struct Case {
        const char* report;
        const char* home;
        const char* expected;
    };
    // The report's line break is dropped, and a home ending in a slash gets no second one. With no
    // home either, the result is empty.
    const Case cases[] = {
        {"/home/ana/Dokumente\n", "/home/ana", "/home/ana/Dokumente"},
        {"/home/ana\n", "/home/ana", "/home/ana/Documents"},   // unconfigured: xdg reports home
        {"/home/ana/\n", "/home/ana/", "/home/ana/Documents"},
        {"", "/home/ana", "/home/ana/Documents"},               // xdg-user-dir not installed
        {"garbage", "/home/ana", "/home/ana/Documents"},        // not an absolute path
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tarn::os::ChooseDocumentsFolder(c.report, c.home), c.expected) << c.report << " | " << c.home;
    }
}

TEST(OsPaths, MakeFolderReportsCreatedExistingAndFailed) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side apart; leftovers under the same name
    // are cleared first, or the first MakeFolder could not report Created.
    fs::path base = fs::temp_directory_path() / ("tarn_os_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::string dir = (base / "New").string();
    EXPECT_EQ(tarn::os::MakeFolder(dir), tarn::os::MakeFolderResult::Created);
    EXPECT_EQ(tarn::os::MakeFolder(dir), tarn::os::MakeFolderResult::AlreadyExists);
    // Only the last level is made: "Missing" does not exist, so "Deep" fails.
    EXPECT_EQ(tarn::os::MakeFolder((base / "Missing" / "Deep").string()), tarn::os::MakeFolderResult::Failed);
    // A file in the way is not a folder that exists.
    std::string file = (base / "file").string();
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(tarn::os::MakeFolder(file), tarn::os::MakeFolderResult::Failed);
    fs::remove_all(base);
}

}  // namespace

namespace {

TEST(OsPaths, ExecutablePathNamesThisTestProgram) {
    namespace fs = std::filesystem;
    const std::string path = tarn::os::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(fs::path(path).is_absolute()) << path;
    // Tied to the name of the built test program: renaming that breaks this line.
    EXPECT_EQ(fs::path(path).stem(), "tarnwick_os_tests");  // ".exe" on Windows
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

}  // namespace

namespace {

// Memory written to is resident: 64 MiB touched page by page show in the figure.
TEST(OsPaths, ResidentMemoryGrowsWithMemoryWrittenTo) {
    const long before = tarn::os::ResidentMemoryKiB();
    ASSERT_GT(before, 0);
    const size_t bytes = size_t{64} << 20;
    std::vector<unsigned char> block(bytes);
    for (size_t i = 0; i < bytes; i += 4096) block[i] = static_cast<unsigned char>(i >> 12);
    const long after = tarn::os::ResidentMemoryKiB();
    // 64 MiB are 65536 KiB; asking for 49152 leaves room for other memory to be given back
    // meanwhile.
    EXPECT_GE(after - before, 48L * 1024) << before << " KiB, then " << after << " KiB";
    // The last page is number 16383, stored as its low byte 255, so the check holds.
    EXPECT_NE(block[bytes - 4096], 1);  // the block stays in use until here
}

}  // namespace
