// Saving a live object's settings back into its archetype file.
#include "scenes/ArchetypeWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gameplay/BehaviorPlayerController.h"
#include "gameplay/BehaviorTargetArrow.h"
#include "objects/ComponentRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/JsonDocuments.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Written the way the game's archetypes are: pretty, four spaces, one newline at the end.
const char* const kArchetype = R"({
    "Name": "Object_Crate",
    "Transform": {
        "Translation": [
            10.0,
            20.0,
            0.0
        ],
        "Rotation": 0.0,
        "Scale": [
            1.0,
            1.0
        ]
    },
    "Physics": {},
    "BehaviorPlayerController": {
        "GroundMovement": [
            5000.0,
            950.0
        ],
        "JumpBuffer": 0.1,
        "CoyoteTime": 0.1,
        "MaxXVelGround": 1250.0,
        "SmoothedVelocityWeight": 0.35,
        "GravityNormal": -1500.0,
        "AimDebug": false,
        "HatFlipsForAchievement": 3
    }
}
)";

// An object made from the archetype text, as the game reads it.
struct Crate {
    // object keeps pointers to the two members below, and they point back to it. A copied Crate
    // would still refer to the first one's members, so the tests build each Crate in place.
    GameObject object;
    Transform transform;
    BehaviorPlayerController controller;
    // The text must hold both "Transform" and "BehaviorPlayerController", because the results of
    // JsonMember are dereferenced directly.
    explicit Crate(const std::string& text) {
        JsonDocument document;
        document.Parse(text.c_str());
        transform.Read(*JsonMember(document, "Transform"));
        controller.Read(*JsonMember(document, "BehaviorPlayerController"));
        // The writer finds the archetype file by this name, so it has to match the file name used
        // by the fixture.
        object.name = "Object_Crate";
        // The list type is spelled out because the two pointers have different types, from which
        // no common element type can be deduced.
        for (Component* component : std::initializer_list<Component*>{&transform, &controller}) {
            component->owner = &object;
            object.components.push_back(component);
        }
    }
};

// Each test gets a new fixture object and so starts with a fresh archetype file. The path is
// relative and depends on the working folder, which the folder member sets up before SetUp writes
// the file.
class ArchetypeWriterTest : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    const fs::path file = "Assets/JSONs/LevelObjects/Object_Crate.json";
    void SetUp() override { WriteWholeFile(file, kArchetype); }
    // Parses the file again from disk, so the checks see what was stored and not the state of the
    // live object.
    JsonDocument Saved() const {
        JsonDocument document;
        document.Parse(ReadWholeFile(file).c_str());
        return document;
    }
};

// The second and third rows do change the position, from 10 to 310, but a position that comes from
// the map, or a transform with saving turned off, must not reach the archetype.
TEST_F(ArchetypeWriterTest, AnUneditedObjectLeavesItsFileUntouched) {
    struct Case {
        const char* name;
        bool fromTileMap;
        bool canSave;
        float moveX;  // run-time moves of the position
    };
    const Case cases[] = {
        {"as read", false, true, 0.0f},
        {"moved, placed by the map", true, true, 300.0f},
        {"moved, saving turned off", false, false, 300.0f},
    };
    for (const Case& c : cases) {
        WriteWholeFile(file, kArchetype);
        // Moves the file's time back an hour. A rewrite with the same bytes would pass the text
        // comparison, and one within the same clock tick could pass a plain time check; against an
        // hour-old time it shows.
        const auto old = fs::last_write_time(file) - std::chrono::hours(1);
        fs::last_write_time(file, old);
        Crate crate(kArchetype);
        crate.object.fromTileMap = c.fromTileMap;
        crate.transform.canSave = c.canSave;
        crate.transform.translation.x += c.moveX;
        EXPECT_EQ(ArchetypeWriter::Write(crate.object), ArchetypeWriter::Result::Unchanged) << c.name;
        EXPECT_EQ(ReadWholeFile(file), kArchetype) << c.name;
        EXPECT_EQ(fs::last_write_time(file), old) << c.name << ": the file was rewritten";
    }
}

// The expected file is the original text with one piece replaced, compared as a whole, so any
// change in spacing, key order or number format elsewhere fails the row.
TEST_F(ArchetypeWriterTest, AnEditIsStoredAndEverythingElseKeepsItsText) {
    struct Case {
        const char* name;
        void (*edit)(Crate&);
        const char* before;  // a line of the file that changes
        const char* after;
    };
    // 0.2f widened to double is about 0.200000003, yet the file must say 0.2. The gravity row
    // edits the y of a vector whose key holds a single number. Rows for array elements include the
    // indentation, which ties the match to an element on its own line.
    const Case cases[] = {
        {"speed limit", [](Crate& c) { c.controller.maxXVelGround = 400.0f; }, "\"MaxXVelGround\": 1250.0",
         "\"MaxXVelGround\": 400.0"},
        {"a short decimal stays short", [](Crate& c) { c.controller.coyoteTime = 0.2f; }, "\"CoyoteTime\": 0.1",
         "\"CoyoteTime\": 0.2"},
        {"vector element", [](Crate& c) { c.controller.groundMovement.y = 1000.0f; }, "            950.0",
         "            1000.0"},
        {"gravity", [](Crate& c) { c.controller.gravityNormal.y = -900.5f; }, "\"GravityNormal\": -1500.0",
         "\"GravityNormal\": -900.5"},
        {"flag", [](Crate& c) { c.controller.aimDebug = true; }, "\"AimDebug\": false", "\"AimDebug\": true"},
        {"position", [](Crate& c) { c.transform.translation.y = 64.0f; }, "            20.0", "            64.0"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(file, kArchetype);
        Crate crate(kArchetype);
        c.edit(crate);
        EXPECT_EQ(ArchetypeWriter::Write(crate.object), ArchetypeWriter::Result::Written) << c.name;
        std::string expected = kArchetype;
        // Only the first match is replaced, so the "before" text of a new row must not occur
        // earlier in the archetype.
        const size_t at = expected.find(c.before);
        ASSERT_NE(at, std::string::npos) << c.name;
        expected.replace(at, std::string(c.before).size(), c.after);
        EXPECT_EQ(ReadWholeFile(file), expected) << c.name;
        // No temporary file may be left beside the archetype after a successful write.
        EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << c.name;
        // What was written reads back as the edited object.
        Crate again(ReadWholeFile(file));
        // A second write with nothing edited must find nothing to do; a number that changed on its
        // way through the text would give Written here.
        EXPECT_EQ(ArchetypeWriter::Write(again.object), ArchetypeWriter::Result::Unchanged) << c.name;
    }
}

// Two edits have keys in the file and one does not. The first two make the writer store the file,
// which shows that the third is left out of a real write and not merely of a skipped one.
TEST_F(ArchetypeWriterTest, KeysTheFileDoesNotHaveAreNotAdded) {
    Crate crate(kArchetype);
    crate.controller.maxXVelAir = 99.0f;  // no "MaxXVelAir" in the file
    crate.transform.rotation = 1.0f;
    crate.controller.maxXVelGround = 500.0f;
    ASSERT_EQ(ArchetypeWriter::Write(crate.object), ArchetypeWriter::Result::Written);
    const JsonDocument saved = Saved();
    const JsonValue& own = saved["BehaviorPlayerController"];
    EXPECT_FALSE(own.HasMember("MaxXVelAir"));
    EXPECT_EQ(own["MaxXVelGround"].GetDouble(), 500.0);
    EXPECT_EQ(saved["Transform"]["Rotation"].GetDouble(), 1.0);
    // The archetype text has eight keys in this block, so the count catches any added key, not
    // just the one named above.
    EXPECT_EQ(own.MemberCount(), 8u);
}

// "[1, 2]" is valid JSON but not an object, and it is reported like text that does not parse. In
// the last row a good archetype exists, so the name alone is the reason for the refusal.
TEST_F(ArchetypeWriterTest, FilesThatCannotBeWrittenBackFailWithATraceLineAndStayAsTheyWere) {
    struct Case {
        const char* name;
        const char* objectName;
        const char* fileText;  // null: no file
        const char* trace;
    };
    const Case cases[] = {
        {"no archetype file", "Object_Crate", nullptr, "No archetype file"},
        {"broken file", "Object_Crate", "{\"Name\": \"Object_Crate\", ", "Cannot parse"},
        {"not an object", "Object_Crate", "[1, 2]", "Cannot parse"},
        {"name leaving its folder", "../Object_Crate", kArchetype, "Refused"},
    };
    for (const Case& c : cases) {
        // SetUp or the row before may have left a file, and the row without text needs it gone.
        fs::remove(file);
        if (c.fileText) WriteWholeFile(file, c.fileText);
        Crate crate(kArchetype);
        crate.object.name = c.objectName;
        // Gives the writer an edit to store, so that the result cannot be Unchanged for lack of
        // one.
        crate.controller.maxXVelGround = 1.0f;
        // Made anew for each row and just before the write, so a trace line from an earlier row
        // cannot match.
        TraceCapture trace;
        EXPECT_EQ(ArchetypeWriter::Write(crate.object), ArchetypeWriter::Result::Failed) << c.name;
        EXPECT_NE(trace.Text().find(std::string("ArchetypeWriter | ERROR | Write | ") + c.trace), std::string::npos)
            << c.name << ": " << trace.Text();
        if (c.fileText) {
            EXPECT_EQ(ReadWholeFile(file), c.fileText) << c.name;
        } else {
            EXPECT_FALSE(fs::exists(file)) << c.name << ": a missing archetype was created";
        }
    }
}

// Components without a Write of their own still save what their panel edits: the panel's
// editable labels are the file's keys.
TEST_F(ArchetypeWriterTest, APanelEditOfAComponentWithoutItsOwnWriteIsStored) {
    const char* const text = R"({
    "Name": "Object_Crate",
    "BehaviorTargetArrow": {
        "Radius": 200.0,
        "ScaleMin": 0.5,
        "Offset": [
            1.0,
            2.0
        ],
        "Label": "keep"
    }
}
)";
    WriteWholeFile(file, text);
    JsonDocument document;
    document.Parse(text);
    GameObject object;
    object.name = "Object_Crate";
    BehaviorTargetArrow arrow;
    arrow.Read(*JsonMember(document, "BehaviorTargetArrow"));
    arrow.owner = &object;
    object.components.push_back(&arrow);
    // The baseline: before any edit, the values taken from the component must agree with the file,
    // or the Written below would prove nothing about the radius.
    EXPECT_EQ(ArchetypeWriter::Write(object), ArchetypeWriter::Result::Unchanged);
    arrow.radius = 320.0f;
    ASSERT_EQ(ArchetypeWriter::Write(object), ArchetypeWriter::Result::Written);
    const JsonDocument saved = Saved();
    const JsonValue& own = saved["BehaviorTargetArrow"];
    EXPECT_EQ(own["Radius"].GetDouble(), 320.0);
    EXPECT_EQ(own["ScaleMin"].GetDouble(), 0.5);
    // Keys the panel does not edit stay as they are.
    EXPECT_EQ(own["Offset"][1].GetDouble(), 2.0);
    EXPECT_STREQ(own["Label"].GetString(), "keep");
}

// Every archetype the game ships, made into an object as the game makes it and written back
// unedited, leaves its file byte for byte: no panel shows a value under a key in another form
// than the file holds it.
TEST(ShippedArchetypes, WrittenBackUneditedStayByteForByte) {
    ScopedWorkingFolder folder;
    // The shipped files are mirrored under the working folder at the relative paths used below, so
    // the writer is pointed at the mirror and not at the source tree.
    MirrorTree(fs::path(TARNWICK_SOURCE_DIR) / "Assets" / "JSONs", "Assets/JSONs", MirrorFiles::Copies);
    GameObjectManager manager{[](const std::string& name) { return LoadDocument(name); }};
    ComponentRegistry registry;
    std::vector<GameObject*> objects;
    int checked = 0;
    for (const char* folderName : {"Assets/JSONs", "Assets/JSONs/LevelObjects"}) {
        for (const auto& entry : fs::directory_iterator(folderName)) {
            if (entry.path().extension() != ".json") continue;
            const std::string before = ReadWholeFile(entry.path());
            JsonDocument document;
            document.Parse(before.c_str());
            if (document.HasParseError() || !document.IsObject()) continue;
            // The folders may hold other JSON as well. A file counts as an archetype when at least
            // one of its top-level keys is the name of a component type.
            bool hasComponent = false;
            for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
                for (int type = 0; type < ComponentType::Count && !hasComponent; ++type) {
                    const char* name = ComponentTypeName(type);
                    // A type may have no name, so null is ruled out before the comparison.
                    hasComponent = name && member->name == name;
                }
            }
            if (!hasComponent) continue;
            // The manager is given the bare name, without folder or extension.
            const std::string name = entry.path().stem().string();
            GameObject* object = manager.CreateObject(registry, objects, name);
            ASSERT_NE(object, nullptr) << name;
            objects.push_back(object);
            // WriteTo takes the path directly, so the file written is the one just read, whichever
            // of the two folders it lies in.
            EXPECT_EQ(ArchetypeWriter::WriteTo(*object, entry.path().string()), ArchetypeWriter::Result::Unchanged)
                << name;
            EXPECT_EQ(ReadWholeFile(entry.path()), before) << name;
            ++checked;
        }
    }
    // Guards against an empty pass: if the folders were missing their files or the filter dropped
    // too many, the loop would check little or nothing and still succeed.
    EXPECT_GT(checked, 100);
}

}  // namespace
