/*
 * Checks the rules that keep asset reads inside the game's folders, first on text alone and then
 * on disk. The first two tests hand strings to the name and path checks without creating any
 * files, and the third adds the trace line that a refusal writes. The last builds real files,
 * links and a pipe in a working folder and reads them through ReadGameFile, because a path that
 * looks fine as text can still lead elsewhere once links are followed. Each table pairs an input
 * with its expected outcome.
 */
#include "engine/AssetPath.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "engine/GameFiles.h"
#include "support/TestSupport.h"

namespace {

TEST(AssetPath, OrdinaryNamesMeanOneFileEverywhere) {
    // Windows rules hold on every platform here: a trailing dot or space is refused, and a device
    // name counts in any letter case and with any extension, so nul.json fails while CONSOLE and
    // COM10 pass. The bytes C2 B9 and C2 B3 are superscript 1 and 3 in UTF-8, which Windows
    // accepts as port digits. Object_Evil gets an explicit length of 12, its 11 characters plus
    // the NUL; without it the string would stop before the NUL and be an ordinary name.
    const std::pair<std::string, bool> cases[] = {
        {"Object_Player", true},
        {"BP_UI_Font01_v1.png", true},
        {"a b", true},
        {"CONSOLE", true},   // only the exact device names are reserved
        {"COM10", true},
        {"LPTX", true},
        {"", false},
        {".", false},
        {"..", false},
        {"...", false},
        {"  ", false},
        {". .", false},
        {"name.", false},
        {"name ", false},
        {std::string("Object_Evil\0", 12), false},
        {"tab\there", false},
        {"bell\x7f", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:", false},
        {"what?", false},
        {"star*", false},
        {"CON", false},
        {"con", false},
        {"nul.json", false},
        {"Aux.tar.gz", false},
        {"PRN ", false},
        {"COM1", false},
        {"lpt9.txt", false},
        {"COM0", false},
        {"COM\xC2\xB9", false},
        {"LPT\xC2\xB3.png", false},
        {"CONIN$", false},
        {"conout$.log", false},
    };
    // Some names hold a NUL or a control character, so a failure prints them through PrintableText
    // instead of raw.
    for (const auto& [name, ordinary] : cases) EXPECT_EQ(IsOrdinaryName(name), ordinary) << PrintableText(name);
}

TEST(AssetPath, OnlyPathsUnderTheGameFoldersAreInside) {
    // A path must name something below an allowed folder, so "Assets" and "Assets/" alone fail.
    // One leading "./" is accepted, but a "." or ".." further in is refused even where the result
    // would stay inside. Source/Shaders is allowed while Source/Main.cpp is not, so the whole
    // prefix counts and not just the first folder.
    const std::pair<std::string, bool> cases[] = {
        {"Assets/Art/BP_UI_Font01_v1.png", true},
        {"Assets/Art/Tilesets/level1_tileset.png", true},
        {"./Source/Shaders/vertexshader.glsl", true},
        {"Assets/JSONs/Audio/Tracks/Level1/LevelSound.json", true},
        {"Assets/../etc/passwd", false},
        {"Assets/Art/../../secret.png", false},
        {"Assets/./Art/a.png", false},
        {"Assets//Art/a.png", false},
        {"Assets/", false},
        {"Assets", false},
        {"/etc/passwd", false},
        {"/Assets/Art/a.png", false},
        {"C:/Windows/win.ini", false},
        {"C:Assets/a.png", false},
        {"\\\\server\\share\\a.png", false},
        {"Assets\\..\\..\\a.png", false},
        {"Assets/Art/CON.png", false},
        {"Assets/Art/\\\\.\\PhysicalDrive0", false},
        {std::string("Assets/Art/a\0.png", 17), false},
        {"Source/Main.cpp", false},
        {"Logs/Trace/Trace.log", false},
        {"tone.wav", false},
        {"", false},
    };
    for (const auto& [path, inside] : cases) EXPECT_EQ(IsInsideGameFolder(path), inside) << PrintableText(path);
}

TEST(AssetPath, ARefusedPathWritesOneTraceLineWithControlCharactersEscaped) {
    TraceCapture trace;
    // An accepted path must leave the trace empty; the exact comparison after the refusal below
    // relies on that too.
    EXPECT_TRUE(ConfineToGameFolder("Assets/Art/a.png", "Sprite", "Read"));
    EXPECT_EQ(trace.Text(), "");
    // The length of 7 carries the string past its NUL to the final y, so the trace has to show
    // both control characters. Written raw, the newline would split the entry into two lines.
    EXPECT_FALSE(ConfineToGameFolder(std::string("../x\n\0y", 7), "Sound", "SoundCreate"));
    EXPECT_EQ(trace.Text(), "Sound | ERROR | SoundCreate | Refused a path outside the game folder: \"../x\\x0a\\x00y\"\n");
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Every way a path can lead somewhere it should not: each is refused with its own reason, and
// the read never starts.
// Links to devices and named pipes are POSIX files: Windows has no /dev, no mkfifo, and links
// there need a privilege. The Windows build leaves this test out; the Linux suite runs it.
#ifndef _WIN32
TEST(GameFiles, OnlyRegularFilesInsideTheGameFolderAndWithinTheirSizeAreRead) {
    ScopedWorkingFolder folder;
    // The file sits beside the working folder, not in it, and the process id in its name keeps
    // test runs going on at the same time from sharing it.
    const fs::path outside = folder.Path().parent_path() / ("tarnwick_files_outside_" + std::to_string(::getpid()));
    WriteWholeFile(outside, "secret");
    WriteWholeFile("Assets/plain.txt", "plain");
    // One byte over the limit of 100 that the reads below pass in.
    WriteWholeFile("Assets/big.txt", std::string(101, 'x'));
    fs::create_symlink(outside, "Assets/out.txt");
    fs::create_symlink("/dev/zero", "Assets/zero.txt");
    fs::create_symlink("/dev/urandom", "Assets/random.txt");
    // A link's relative target is resolved from the folder holding the link, so this one goes up
    // out of Assets and back in. Links as such are allowed; what counts is where they end.
    fs::create_symlink("../Assets/plain.txt", "Assets/inside.txt");
    // Here the link is a folder in the middle of the path and the last part is a plain regular
    // file, so looking at the last part alone would miss that it leads outside.
    fs::create_directory_symlink(folder.Path().parent_path(), "Assets/up");
    // A link without a target must be Refused, unlike a name that does not exist at all, which is
    // Missing and leaves no trace.
    fs::create_symlink("nothing-here", "Assets/dangling.txt");
    // Opening a pipe for reading normally blocks until a writer comes, so a read that got as far
    // as opening it would hang the test.
    ASSERT_EQ(::mkfifo("Assets/pipe.txt", 0600), 0);
    fs::create_directories("Assets/folder.txt");
    const std::string outsideName = outside.filename().string();
    const struct {
        std::string path;
        GameFileCheck result;
        std::string reason;  // the end of the trace line
    } cases[] = {
        {"Assets/plain.txt", GameFileCheck::Ok, ""},
        {"Assets/inside.txt", GameFileCheck::Ok, ""},
        {"Assets/missing.txt", GameFileCheck::Missing, ""},
        {"Assets/out.txt", GameFileCheck::Refused, "it leads outside the game folder, to \"" + outside.string() + "\""},
        {"Assets/up/" + outsideName, GameFileCheck::Refused, "it leads outside the game folder, to \"" + outside.string() + "\""},
        {"Assets/zero.txt", GameFileCheck::Refused, "it leads outside the game folder, to \"/dev/zero\""},
        {"Assets/random.txt", GameFileCheck::Refused, "it leads outside the game folder, to \"/dev/urandom\""},
        {"Assets/dangling.txt", GameFileCheck::Refused, "it is a link that leads nowhere"},
        {"Assets/pipe.txt", GameFileCheck::Refused, "it is not a regular file (a folder, device or pipe)"},
        {"Assets/folder.txt", GameFileCheck::Refused, "it is not a regular file (a folder, device or pipe)"},
        {"Assets/big.txt", GameFileCheck::Refused, "it holds 101 bytes, more than the 100 a test file may have"},
        // Absolute paths are the program's own (the save folder); only what they are is checked.
        {"/dev/zero", GameFileCheck::Refused, "it is not a regular file (a folder, device or pipe)"},
        {outside.string(), GameFileCheck::Ok, ""},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row, so the exact comparison sees only that row's line.
        TraceCapture trace;
        // Starts filled to show that a refused read empties the caller's text instead of leaving
        // old content there.
        std::string text = "left over";
        EXPECT_EQ(ReadGameFile(c.path, 100, "test file", "Reader", "Read", text), c.result) << c.path;
        if (c.result == GameFileCheck::Refused) {
            EXPECT_EQ(trace.Text(), "Reader | ERROR | Read | Refused \"" + c.path + "\": " + c.reason + "\n") << c.path;
            EXPECT_EQ(text, "") << c.path;
        } else {
            EXPECT_EQ(trace.Text(), "") << c.path;
        }
    }
    // The table checks only the outcome of accepted paths; this read shows that the content
    // arrives through a link as well.
    std::string text;
    ReadGameFile("Assets/inside.txt", 100, "test file", "Reader", "Read", text);
    EXPECT_EQ(text, "plain");
    fs::remove(outside);
}

#endif

}  // namespace
