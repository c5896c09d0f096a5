#include "scenes/JsonDocuments.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/AssetPath.h"
#include "engine/SaveFolder.h"
#include "objects/GameObjectManager.h"
#include "physics/TileMap.h"
#include "scenes/SceneSystem.h"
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

// A file that lost its "Name" (or got another by hand) is still the named document: the save
// gives the name back and keeps the other members, with a line.
TEST_F(JsonDocumentsTest, SaveAdoptsAFileWithoutItsNameAndWritesItWithIt) {
    const struct {
        const char* file;
        const char* expected;
        const char* line;
    } cases[] = {
        {R"({"MusicVolume": 0.3})", "{\n    \"MusicVolume\": 0.25,\n    \"Name\": \"Stats_Config\"\n}", "has no \"Name\""},
        {R"({"Name": "Settings", "MusicVolume": 0.3, "Extra": 1})",
         "{\n    \"Name\": \"Stats_Config\",\n    \"MusicVolume\": 0.25,\n    \"Extra\": 1\n}", "is named \"Settings\""},
        {R"({"Name": 7, "MusicVolume": 0.3})", "{\n    \"Name\": \"Stats_Config\",\n    \"MusicVolume\": 0.25\n}",
         "has no \"Name\""},
    };
    for (const auto& c : cases) {
        WriteWholeFile("Save/Stats_Config.json", c.file);
        TraceCapture trace;
        JsonDocument doc;
        doc.SetObject();
        SetMember(doc, "Name", "Stats_Config");
        SetMember(doc, "MusicVolume", 0.25);
        SaveDocument(doc, "Stats_Config");
        EXPECT_EQ(ReadWholeFile("Save/Stats_Config.json"), c.expected) << c.file;
        EXPECT_EQ(trace.Text(), std::string("JsonDocuments | ERROR | SaveDocument | \"Save/Stats_Config.json\" ") + c.line +
                                    "; it is saved as Stats_Config with its other members kept\n")
            << c.file;
    }
}

// Every save writes a temporary file of its own: another writer's temporary file beside it is
// neither truncated nor renamed into place.
TEST_F(JsonDocumentsTest, EachSaveWritesATemporaryFileOfItsOwn) {
    WriteWholeFile("Save/Stats_Records.json.tmp", "another copy is writing this");
    ASSERT_TRUE(WriteFileWhole("Save/Stats_Records.json", "{}"));
    ASSERT_TRUE(WriteFileWhole("Save/Stats_Records.json", "{\"Name\": \"Stats_Records\"}"));
    EXPECT_EQ(ReadWholeFile("Save/Stats_Records.json.tmp"), "another copy is writing this");
    EXPECT_EQ(ReadWholeFile("Save/Stats_Records.json"), "{\"Name\": \"Stats_Records\"}");
    size_t files = 0;
    for (auto& entry : fs::directory_iterator("Save")) files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);  // no temporary file of ours is left behind
}

// Windows editors start a saved file with a byte order mark; every kind of document reads.
TEST_F(JsonDocumentsTest, ALeadingByteOrderMarkIsSkippedInEveryKindOfDocument) {
    for (const char* name : {"Stats_Config", "Stats_Records", "Scene_Bom", "Object_Bom", "Level_Bom", "Sound_Bom"}) {
        WriteWholeFile(ResolvePath(name), "\xEF\xBB\xBF{\"Name\": \"" + std::string(name) + "\", \"Value\": 1.5}");
        TraceCapture trace;
        JsonDocument doc = LoadDocument(name);
        ASSERT_TRUE(doc.IsObject()) << name << ": " << trace.Text();
        EXPECT_STREQ(doc["Name"].GetString(), name);
        EXPECT_EQ(trace.Text(), "") << name;
    }
    // Only one mark, and only at the start.
    for (const char* text : {"\xEF\xBB\xBF\xEF\xBB\xBF{}", " \xEF\xBB\xBF{}", "{}\xEF\xBB\xBF"}) {
        WriteWholeFile(ResolvePath("Scene_Marks"), text);
        TraceCapture trace;
        EXPECT_TRUE(LoadDocument("Scene_Marks").IsNull()) << PrintableText(text);
        EXPECT_NE(trace.Text().find("| ERROR | ReadJsonFile | \"Assets/JSONs/Scenes/Scene_Marks.json\""), std::string::npos);
    }
}

// A refused document says which file, where and why, in one line.
TEST_F(JsonDocumentsTest, AnUnparsableFileGetsOneLineWithItsOffsetAndReason) {
    const struct {
        std::string text;
        const char* at;
    } cases[] = {
        {"{\"Name\": \"Scene_X\", \"Big\": 1e400}", "at byte 27: Number too big to be stored in double."},
        {std::string("{\"Name\": \"Scene_X\"}\0{\"More\": 1}", 31), "at byte 19: a NUL byte"},
        {std::string("{\"Name\": \"Sc\0ene\"}", 19), "at byte 12: a NUL byte"},
        {"\xEF\xBB\xBF{\"Name\" \"Scene_X\"}", "at byte 11: Missing a colon after a name of object member."},
        {"{\"Name\": \"Scene_X\",}", "at byte 19: Missing a name for object member."},
        {"", "at byte 0: The document is empty."},
    };
    for (const auto& c : cases) {
        WriteWholeFile(ResolvePath("Scene_X"), c.text);
        TraceCapture trace;
        EXPECT_TRUE(LoadDocument("Scene_X").IsNull()) << PrintableText(c.text);
        EXPECT_EQ(trace.Text(), std::string("JsonDocuments | ERROR | ReadJsonFile | \"Assets/JSONs/Scenes/Scene_X.json\" "
                                            "cannot be read ") + c.at + "\n");
    }
}

// Links and special files: only a regular file inside the game folder is opened, and none larger
// than its kind may be.
// Links to devices and named pipes are POSIX files: Windows has no /dev, no mkfifo, and links
// there need a privilege. The Windows build leaves this test out; the Linux suite runs it.
#ifndef _WIN32
TEST_F(JsonDocumentsTest, LinksOutDevicesPipesAndOversizedFilesAreRefusedWithALine) {
    const fs::path outside = folder.Path().parent_path() / ("tarnwick_outside_" + std::to_string(::getpid()) + ".json");
    WriteWholeFile(outside, R"({"Name": "Object_Out"})");
    fs::create_symlink(outside, ResolvePath("Object_Out"));
    fs::create_symlink("/dev/zero", ResolvePath("Object_Zero"));
    fs::create_symlink("/dev/null", ResolvePath("Scene_Null"));
    fs::create_symlink("missing.json", ResolvePath("Level_Dangling"));
    ASSERT_EQ(::mkfifo(ResolvePath("Level_Pipe").c_str(), 0600), 0);
    fs::create_directories(ResolvePath("Scene_Folder"));
    WriteWholeFile(ResolvePath("Object_Inside"), R"({"Name": "Object_Inside"})");
    fs::create_symlink(fs::absolute(ResolvePath("Object_Inside")), ResolvePath("Object_LinkInside"));
    WriteWholeFile("Save/Stats_Records.json", "{\"Name\": \"Stats_Records\", \"Pad\": \"" + std::string(1u << 20, 'x') + "\"}");
    const struct {
        const char* name;
        const char* reason;  // empty: it reads
    } cases[] = {
        {"Object_Out", "it leads outside the game folder, to \""},
        {"Object_Zero", "it leads outside the game folder, to \"/dev/zero\""},
        {"Scene_Null", "it leads outside the game folder, to \"/dev/null\""},
        {"Level_Dangling", "it is a link that leads nowhere"},
        {"Level_Pipe", "it is not a regular file (a folder, device or pipe)"},
        {"Scene_Folder", "it is not a regular file (a folder, device or pipe)"},
        {"Stats_Records", "bytes, more than the 1048576 a JSON document may have"},
        {"Object_LinkInside", ""},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        const JsonDocument doc = LoadDocument(c.name);
        const std::string line = "JsonDocuments | ERROR | ReadJsonFile | Refused \"" + ResolvePath(c.name) + "\": ";
        if (*c.reason) {
            EXPECT_TRUE(doc.IsNull()) << c.name;
            EXPECT_EQ(trace.Text().rfind(line, 0), 0u) << c.name << ": " << trace.Text();
            EXPECT_NE(trace.Text().find(c.reason), std::string::npos) << c.name << ": " << trace.Text();
            const std::string text = trace.Text();
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        } else {
            EXPECT_TRUE(doc.IsObject()) << c.name << ": " << trace.Text();
            EXPECT_EQ(trace.Text(), "");
        }
    }
    EXPECT_TRUE(fs::is_symlink(ResolvePath("Level_Dangling")));  // nothing was created through it
    EXPECT_EQ(ReadWholeFile(outside), R"({"Name": "Object_Out"})");
    fs::remove(outside);
}

#endif

TEST_F(JsonDocumentsTest, SaveOverABrokenFileKeepsItBesideTheNewDocument) {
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
        EXPECT_EQ(ReadWholeFile("Save/Stats_Config.json.bad"), text);
        // The file that does not parse has its own line first; one that is not an object has none.
        const std::string kept = "JsonDocuments | ERROR | SaveDocument | \"Save/Stats_Config.json\" cannot be read; it is "
                                 "kept as \"Save/Stats_Config.json.bad\" and replaced by the new save\n";
        const std::string parse = text[0] == '{' ? "JsonDocuments | ERROR | ReadJsonFile | \"Save/Stats_Config.json\" cannot "
                                                   "be read at byte 10: Invalid value.\n"
                                                 : "";
        EXPECT_EQ(trace.Text(), parse + kept);
    }
    // A readable file is merged as always and leaves no copy.
    fs::remove("Save/Stats_Config.json.bad");
    JsonDocument doc;
    doc.SetObject();
    SetMember(doc, "Name", "Stats_Config");
    SaveDocument(doc, "Stats_Config");
    EXPECT_FALSE(fs::exists("Save/Stats_Config.json.bad"));
}

// A saved file that is a link to a device is kept as the link and replaced, never read; a pipe in
// its place cannot be kept, so nothing is saved over it (and nothing waits on it).
// Links to devices and named pipes are POSIX files: Windows has no /dev, no mkfifo, and links
// there need a privilege. The Windows build leaves this test out; the Linux suite runs it.
#ifndef _WIN32
TEST_F(JsonDocumentsTest, ASavedFileThatIsADeviceOrAPipeIsNeverReadWhenSaving) {
    fs::create_symlink("/dev/zero", "Save/Stats_Records.json");
    ASSERT_EQ(::mkfifo("Save/Stats_Config.json", 0600), 0);
    const struct {
        const char* name;
        bool saved;
        const char* line;
    } cases[] = {
        {"Stats_Records", true, "cannot be read; it is kept as \"Save/Stats_Records.json.bad\" and replaced by the new save"},
        {"Stats_Config", false, "cannot be read and could not be kept as \"Save/Stats_Config.json.bad\"; nothing was saved"},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        JsonDocument doc;
        doc.SetObject();
        SetMember(doc, "Name", c.name);
        SetMember(doc, "LastLevel", "Scene_Tutorial");
        SaveDocument(doc, c.name);
        const std::string text = trace.Text();
        EXPECT_NE(text.find("Refused \"" + ResolvePath(c.name) + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(ResolvePath(c.name))), c.saved) << c.name;
    }
    EXPECT_EQ(fs::read_symlink("Save/Stats_Records.json.bad"), "/dev/zero");
    EXPECT_TRUE(LoadDocument("Stats_Records").IsObject());
    EXPECT_EQ(fs::symlink_status("Save/Stats_Config.json").type(), fs::file_type::fifo);
}

#endif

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
    const auto nested = [](int depth, const std::string& inside = "") {
        return "{\"Name\": \"X\", \"Deep\": " + std::string(static_cast<size_t>(depth), '[') + inside +
               std::string(static_cast<size_t>(depth), ']') + "}";
    };
    const struct {
        const char* name;
        std::string text;
        bool reads;
    } cases[] = {
        {"Stats_Config", nested(300000), false},  // within the size saved files may have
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
            // The bracket that goes one level too deep: past "{"Name": "X", "Deep": " and 256 levels.
            EXPECT_EQ(trace.Text(), "JsonDocuments | ERROR | ReadJsonFile | \"" + ResolvePath(c.name) +
                                        "\" cannot be read at byte 277: it nests deeper than 256 levels\n");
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
    const std::string names[] = {"", "../Escape", "Object/../../x", "Scene\\x", "Stats..", "C:Evil", "/etc/passwd",
                                 std::string("Object_Evil\0", 12), "Object_Tab\t", "Scene_Bell\x07", "...", "  ",
                                 "Object_Dot.", "Object_Space ", "CON", "nul", "COM1", "LPT9", "Aux.json", "CONIN$"};
    for (const std::string& name : names) {
        EXPECT_TRUE(LoadDocument(name).IsNull()) << PrintableText(name);
        JsonDocument doc;
        doc.SetObject();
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
    // The folder holds only what the fixture made (and the trace log, when this test opened it first).
    size_t entries = 0;
    for (auto& entry : fs::recursive_directory_iterator("."))
        entries += entry.is_regular_file() && entry.path() != fs::path("./Logs/Trace/Trace.log");
    EXPECT_EQ(entries, 0u);
}

}  // namespace

// A corpus of invalid JSON documents, each loaded as a scene, an archetype and a tile map: every
// one is refused with exactly one error line that names its file, the byte offset and the reason.
namespace {

// Tokens that are not JSON wherever a value may stand, and also not after a whole root value.
const std::vector<std::string>& BrokenValues() {
    static const std::vector<std::string> values = {
        "1e400", "-1e400", "NaN", "Infinity", "-Infinity", "01", "+1", ".5", "1.", "1e", "1e+", "0x10", "-", "--1",
        "tru", "True", "nul", "NULL", "falsey", "'text'", "\"unterminated", "\"bad \\x escape\"", "\"\\u12\"",
        "\"\\uD800\"", "\"tab\there\"", "\"line\nbreak\"", "[1, 2,]", "[1 2]", "[", "]", "{", "}", "{\"a\" 1}",
        "{\"a\": 1,}", "{a: 1}", "{\"a\": 1 \"b\": 2}", "{1: 2}", "// comment", "/* comment */ 1", "undefined", "@",
        "\xEF\xBB\xBF\xEF\xBB\xBF" "1", std::string("\0", 1), std::string("1\0" "1", 3), "[1,,2]", "{\"a\":}",
        std::string(300, '[') + std::string(300, ']'),
    };
    return values;
}

// Each broken value as the whole file, a member's value, an array element, and after the root.
std::vector<std::string> BrokenDocuments(const std::string& name) {
    std::vector<std::string> documents;
    for (const std::string& value : BrokenValues()) {
        documents.push_back(value);
        documents.push_back("{\"Name\": \"" + name + "\", \"Value\": " + value + "}");
        documents.push_back("{\"Name\": \"" + name + "\", \"Objects\": [1, " + value + "]}");
        documents.push_back("{\"Name\": \"" + name + "\"} " + value);
    }
    return documents;
}

size_t LinesNaming(const std::string& trace, const std::string& path, std::string& naming) {
    size_t count = 0;
    for (size_t start = 0; start < trace.size();) {
        const size_t end = trace.find('\n', start);
        const std::string line = trace.substr(start, end - start);
        if (line.find("\"" + path + "\"") != std::string::npos) {
            ++count;
            naming = line;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return count;
}

struct RefusedDocumentsTest : ::testing::Test {
    ScopedWorkingFolder folder;
    GameObjectManager objects{LoadDocument};
    SceneSystem scenes{&objects};
};

TEST_F(RefusedDocumentsTest, EveryInvalidDocumentIsNamedOnceWithItsOffsetAndReason) {
    const std::vector<std::string> documents = BrokenDocuments("Broken");
    ASSERT_EQ(documents.size(), 188u);
    const struct {
        const char* kind;
        std::string (*name)(size_t);
        void (*load)(RefusedDocumentsTest&, const std::string&);
    } kinds[] = {
        {"scene", [](size_t i) { return "Scene_Broken" + std::to_string(i); },
         [](RefusedDocumentsTest& t, const std::string& name) { t.scenes.LoadScene(name); }},
        {"archetype", [](size_t i) { return "Object_Broken" + std::to_string(i); },
         [](RefusedDocumentsTest& t, const std::string& name) {
             WriteDocument("Scene_Holder", R"({"SceneName": "Scene_Holder", "Objects": [{"Name": ")" + name + "\"}]}");
             t.scenes.LoadScene("Scene_Holder");
             t.scenes.UnloadScene("Scene_Holder");
             t.scenes.Update(0.0f);
         }},
        {"tile map", [](size_t i) { return "Level_Broken" + std::to_string(i); },
         [](RefusedDocumentsTest&, const std::string& name) { TileMap map(name); }},
    };
    for (const auto& kind : kinds) {
        size_t named = 0;
        for (size_t i = 0; i < documents.size(); ++i) {
            const std::string name = kind.name(i);
            WriteDocument(name, documents[i]);
            TraceCapture trace;
            kind.load(*this, name);
            std::string line;
            const size_t lines = LinesNaming(trace.Text(), ResolvePath(name), line);
            const bool good = lines == 1 && line.rfind("JsonDocuments | ERROR | ReadJsonFile | \"", 0) == 0 &&
                              line.find("\" cannot be read at byte ") != std::string::npos;
            EXPECT_TRUE(good) << kind.kind << " " << i << ": " << PrintableText(documents[i]) << "\n" << trace.Text();
            named += good;
        }
        EXPECT_EQ(named, documents.size()) << kind.kind;
        std::cout << kind.kind << ": " << named << " of " << documents.size() << " refused documents named\n";
    }
}

}  // namespace
