/*
 * Pins down how a document name becomes a file path, what loading returns for missing, malformed
 * and over-deep files, and how saving merges into the file already on disk. The usual pattern is
 * to write raw text, load or save by name, then compare the document, the bytes on disk and the
 * captured trace. The save folder is global state, so it is set before each test and cleared after
 * it.
 */
#include "scenes/JsonDocuments.h"

#include <gtest/gtest.h>

#include "engine/AssetPath.h"
#include "engine/SaveFolder.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// As a member, folder exists before SetUp creates the relative directories and lasts until after
// TearDown.
struct JsonDocumentsTest : ::testing::Test {
    ScopedWorkingFolder folder;
    void SetUp() override {
        fs::create_directories("Assets/JSONs/LevelObjects");
        fs::create_directories("Assets/JSONs/Scenes");
        fs::create_directories("Assets/JSONs/Levels");
        fs::create_directories("Save");
        SetSaveFolderPath("Save/");
    }
    // The path outlives the fixture; left set, it would make later tests in the same process
    // resolve Stats names under Save/.
    void TearDown() override { SetSaveFolderPath(""); }
};

TEST_F(JsonDocumentsTest, NamesResolveByPrefix) {
    // The underscore is not part of the prefix, so ObjectWhatever lands beside Object_Player. A
    // name with no known prefix falls back to Assets/JSONs itself.
    const std::pair<const char*, const char*> cases[] = {
        {"Object_Player", "Assets/JSONs/LevelObjects/Object_Player.json"},
        {"ObjectWhatever", "Assets/JSONs/LevelObjects/ObjectWhatever.json"},
        {"Scene_LevelOne", "Assets/JSONs/Scenes/Scene_LevelOne.json"},
        {"Level_Tutorial", "Assets/JSONs/Levels/Level_Tutorial.json"},
        {"Stats_Config", "Save/Stats_Config.json"},
        {"EndGoal", "Assets/JSONs/EndGoal.json"},
        {"object_lower", "Assets/JSONs/object_lower.json"},  // prefixes are case-sensitive
    };
    for (const auto& [name, path] : cases) EXPECT_EQ(ResolvePath(name), path);
}

TEST_F(JsonDocumentsTest, MissingFileIsCreatedHoldingOnlyItsNameInFourSpaceIndent) {
    JsonDocument doc = LoadDocument("Stats_Config");
    ASSERT_TRUE(doc.IsObject());
    EXPECT_STREQ(doc["Name"].GetString(), "Stats_Config");
    // The match is exact: no newline follows the closing brace.
    EXPECT_EQ(ReadWholeFile("Save/Stats_Config.json"), "{\n    \"Name\": \"Stats_Config\"\n}");
}

TEST_F(JsonDocumentsTest, StrictParsingTurnsBadFilesIntoNullWithoutTouchingThem) {
    // The last case is a file that exists with zero bytes. It counts as unreadable, not as
    // missing, so it stays empty instead of being filled with its name.
    const std::pair<const char*, const char*> cases[] = {
        {"Comment", "{ // note\n \"Name\": \"Comment\" }"},
        {"Trailing", "{ \"Name\": \"Trailing\", }"},
        {"TwoRoots", "{ \"Name\": \"TwoRoots\" } {}"},
        {"Truncated", "{ \"Name\": \"Trunc"},
        {"Empty", ""},
    };
    for (const auto& [name, text] : cases) {
        WriteWholeFile(ResolvePath(name), text);
        EXPECT_TRUE(LoadDocument(name).IsNull()) << name;
        EXPECT_EQ(ReadWholeFile(ResolvePath(name)), text) << name;
    }
    WriteWholeFile(ResolvePath("Fine"), "  [1, 2]  \n");
    EXPECT_TRUE(LoadDocument("Fine").IsArray());
}

TEST_F(JsonDocumentsTest, SaveMergesReplacingInPlaceAndAppendingNewMembersAtTheEnd) {
    WriteWholeFile("Save/Stats_Records.json", R"({"Name": "Stats_Records", "A": 1.5, "B": true})");
    JsonDocument doc;
    doc.SetObject();
    // C is set before A, yet the file decides the order: A goes from 1.5 to 2.0 in its old slot, B
    // survives although the save lacks it, and C goes last.
    SetMember(doc, "Name", "Stats_Records");
    SetMember(doc, "C", std::string("new"));
    SetMember(doc, "A", 2.0f);
    SaveDocument(doc, "Stats_Records");
    EXPECT_EQ(ReadWholeFile("Save/Stats_Records.json"),
              "{\n    \"Name\": \"Stats_Records\",\n    \"A\": 2.0,\n    \"B\": true,\n    \"C\": \"new\"\n}");
    EXPECT_FALSE(fs::exists("Save/Stats_Records.json.tmp"));
}

TEST_F(JsonDocumentsTest, SaveWithAnotherNameKeepsTheFileAsItWas) {
    WriteWholeFile("Save/Stats_Config.json", R"({"Name": "Stats_Config", "MusicVolume": 0.5})");
    JsonDocument doc;
    doc.SetObject();
    SetMember(doc, "Name", "Stats_Other");
    SetMember(doc, "MusicVolume", 1.0);
    SaveDocument(doc, "Stats_Config");
    // Only the values stay as they were. The one-line input comes back in the four-space layout,
    // so the file is rewritten even when the new members are turned down.
    EXPECT_EQ(ReadWholeFile("Save/Stats_Config.json"), "{\n    \"Name\": \"Stats_Config\",\n    \"MusicVolume\": 0.5\n}");
}

TEST_F(JsonDocumentsTest, SaveOverABrokenFileKeepsItBesideTheNewDocument) {
    // The first text does not parse. The other two are valid JSON, but their root is not an
    // object, so there are no members to merge into.
    const char* damaged[] = {"{ \"Name\": ", "[1, 2]", "\"just text\""};
    for (const char* text : damaged) {
        WriteWholeFile("Save/Stats_Config.json", text);
        TraceCapture trace;
        JsonDocument doc;
        doc.SetObject();
        SetMember(doc, "Name", "Stats_Config");
        SetMember(doc, "Fullscreen", false);
        SaveDocument(doc, "Stats_Config");
        EXPECT_EQ(ReadWholeFile("Save/Stats_Config.json"), "{\n    \"Name\": \"Stats_Config\",\n    \"Fullscreen\": false\n}");
        // From the second pass on, a copy from the pass before is already there, so this also
        // shows that an older copy is overwritten.
        EXPECT_EQ(ReadWholeFile("Save/Stats_Config.json.bad"), text);
        EXPECT_EQ(trace.Text(), "JsonDocuments | ERROR | SaveDocument | \"Save/Stats_Config.json\" cannot be read; it is kept "
                                "as \"Save/Stats_Config.json.bad\" and replaced by the new save\n");
    }
    // A readable file is merged as always and leaves no copy.
    fs::remove("Save/Stats_Config.json.bad");
    JsonDocument doc;
    doc.SetObject();
    SetMember(doc, "Name", "Stats_Config");
    SaveDocument(doc, "Stats_Config");
    EXPECT_FALSE(fs::exists("Save/Stats_Config.json.bad"));
}

TEST_F(JsonDocumentsTest, ABrokenFileThatCannotBeKeptIsNotReplaced) {
    WriteWholeFile("Save/Stats_Records.json", "{ broken");
    // The folder inside keeps the directory from being empty, so a plain remove cannot free the
    // name either.
    fs::create_directories("Save/Stats_Records.json.bad/in the way");  // the copy cannot be written
    TraceCapture trace;
    JsonDocument doc;
    doc.SetObject();
    SetMember(doc, "Name", "Stats_Records");
    SetMember(doc, "LastLevel", "Scene_Tutorial");
    SaveDocument(doc, "Stats_Records");
    // The copy has to succeed before the file is replaced, or the only remaining bytes of the old
    // save would be lost.
    EXPECT_EQ(ReadWholeFile("Save/Stats_Records.json"), "{ broken");
    EXPECT_NE(trace.Text().find("could not be kept as \"Save/Stats_Records.json.bad\"; nothing was saved"), std::string::npos)
        << trace.Text();
}

// Nesting a file controls must not reach the stack: deep files read as unreadable, with a line.
TEST_F(JsonDocumentsTest, DeeplyNestedFilesAreUnreadable) {
    // Builds an object whose Deep member holds depth nested arrays: nested(2) gives [[]]. The root
    // adds one level, and inside is placed in the innermost array.
    const auto nested = [](int depth, const std::string& inside = "") {
        return "{\"Name\": \"X\", \"Deep\": " + std::string(static_cast<size_t>(depth), '[') + inside +
               std::string(static_cast<size_t>(depth), ']') + "}";
    };
    // 255 arrays and the root make 256 levels, the deepest that loads; 256 arrays make 257 and
    // fail. Brackets within a string are not nesting: Object_Strings is four levels deep despite
    // its 10000 brackets, and its escaped quote must not be taken as the end of the string.
    const struct {
        const char* name;
        std::string text;
        bool reads;
    } cases[] = {
        {"Stats_Config", nested(1000000), false},
        {"Scene_Deep", nested(1000000), false},
        {"Object_Deep", nested(1000000), false},
        {"Level_Deep", nested(1000000), false},
        {"Stats_Records", nested(256), false},  // with the root object, 257 levels
        {"Scene_AsDeepAsAllowed", nested(255), true},
        {"Object_Strings", nested(3, "\"" + std::string(10000, '[') + "\\\"{{\""), true},
    };
    for (const auto& c : cases) {
        WriteWholeFile(ResolvePath(c.name), c.text);
        TraceCapture trace;
        EXPECT_EQ(LoadDocument(c.name).IsObject(), c.reads) << c.name;
        if (c.reads) {
            EXPECT_EQ(trace.Text(), "") << c.name;
        } else {
            EXPECT_EQ(trace.Text(), "JsonDocuments | ERROR | ReadJsonFile | \"" + ResolvePath(c.name) +
                                        "\" nests deeper than 256 levels; the file is treated as unreadable\n");
        }
        EXPECT_EQ(ReadWholeFile(ResolvePath(c.name)).size(), c.text.size()) << c.name;  // never rewritten
    }
}

TEST_F(JsonDocumentsTest, UnwritableFolderGivesNullAndNoFile) {
    // Loading a missing file normally creates it. Here the folder itself is absent, so the write
    // fails and the result is null, not a document that exists only in memory.
    SetSaveFolderPath("NoSuchFolder/");
    EXPECT_TRUE(LoadDocument("Stats_Config").IsNull());
    EXPECT_FALSE(fs::exists("NoSuchFolder"));
}

TEST_F(JsonDocumentsTest, NamesThatLeaveTheirFolderAreRefusedAndCreateNothing) {
    TraceCapture trace;
    // The explicit length 12 keeps the null character in the name; built from a plain literal, the
    // string would end at the legal Object_Evil. Windows device names are refused in other letter
    // cases and with an extension too, as nul and Aux.json show.
    const std::string names[] = {"", "../Escape", "Object/../../x", "Scene\\x", "Stats..", "C:Evil", "/etc/passwd",
                                 std::string("Object_Evil\0", 12), "Object_Tab\t", "Scene_Bell\x07", "...", "  ",
                                 "Object_Dot.", "Object_Space ", "CON", "nul", "COM1", "LPT9", "Aux.json", "CONIN$"};
    for (const std::string& name : names) {
        EXPECT_TRUE(LoadDocument(name).IsNull()) << PrintableText(name);
        JsonDocument doc;
        doc.SetObject();
        // Name equals the file name, so a name mismatch cannot be what stops the save.
        SetMember(doc, "Name", name);
        SaveDocument(doc, name);
    }
    EXPECT_FALSE(fs::exists("Escape.json"));
    EXPECT_FALSE(fs::exists("Assets/JSONs/.json"));
    size_t refusals = 0;
    for (size_t at = trace.Text().find("Refused"); at != std::string::npos; at = trace.Text().find("Refused", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 2 * std::size(names));
    EXPECT_NE(trace.Text().find("JsonDocuments | ERROR | LoadDocument | "), std::string::npos);
    // The control characters are written escaped, so the trace stays one line per refusal.
    EXPECT_NE(trace.Text().find("leaves its folder: \"Object_Evil\\x00\""), std::string::npos) << trace.Text();
    EXPECT_EQ(trace.Text().find('\t'), std::string::npos);
    // The folder holds only what the fixture made.
    size_t entries = 0;
    // Adds 1 for a regular file and 0 for a directory, so the fixture's folders do not count.
    for (auto& entry : fs::recursive_directory_iterator(".")) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 0u);
}

}  // namespace
