/*
 * Checks the path rules as tables of input and verdict: IsOrdinaryName judges a single name,
 * IsInsideGameFolder a whole relative path. The last test goes through ConfineToGameFolder, which
 * gives a verdict too and also reports a refusal to the trace log, read back here through
 * TraceCapture. Failing rows are printed with PrintableText because several inputs hold control or
 * NUL bytes.
 */
#include "engine/AssetPath.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(AssetPath, OrdinaryNamesMeanOneFileEverywhere) {
    // The names are std::string so that a NUL can be part of the input. The length 12 covers the
    // eleven characters of Object_Evil plus the NUL, at which a plain literal would be cut off.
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
    for (const auto& [name, ordinary] : cases) EXPECT_EQ(IsOrdinaryName(name), ordinary) << PrintableText(name);
}

TEST(AssetPath, OnlyPathsUnderTheGameFoldersAreInside) {
    // A dot segment passes at the front of the path but not further in:
    // "./Source/Shaders/vertexshader.glsl" is inside, "Assets/./Art/a.png" is not. Of Source, the
    // shader path passes and Source/Main.cpp does not.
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
    EXPECT_TRUE(ConfineToGameFolder("Assets/Art/a.png", "Sprite", "Read"));
    // An accepted path must leave the log empty, so the text compared at the end comes from the
    // refusal alone.
    EXPECT_EQ(trace.Text(), "");
    EXPECT_FALSE(ConfineToGameFolder(std::string("../x\n\0y", 7), "Sound", "SoundCreate"));
    EXPECT_EQ(trace.Text(), "Sound | ERROR | SoundCreate | Refused a path outside the game folder: \"../x\\x0a\\x00y\"\n");
}

}  // namespace
