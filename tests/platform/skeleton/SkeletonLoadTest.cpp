// Loading skeleton files: what is read, and how broken files are refused.
#include "SkeletonTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using tarn::skel::SkeletonData;

// Parents, slot bones and skin bones are stored as indices into the bones array, so these checks
// also pin the order in which bones, slots and skins are read from the file.
TEST(SkeletonLoad, SetupDataIsRead) {
    const skeltest::Loaded loaded = skeltest::Load("rig.json", "rig.atlas");
    ASSERT_TRUE(loaded.data);
    const SkeletonData& data = *loaded.data;
    EXPECT_EQ(data.hash, "rig");
    EXPECT_EQ(data.version, "4.1.23");
    EXPECT_FLOAT_EQ(data.width, 40);
    ASSERT_EQ(data.bones.size(), 3u);
    EXPECT_EQ(data.bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data.bones[1].length, 8);
    EXPECT_TRUE(data.bones[2].skinRequired);
    ASSERT_EQ(data.slots.size(), 6u);
    EXPECT_EQ(data.slots[1].bone, 1);
    EXPECT_NEAR(data.slots[1].color.g, 128.0f / 255, 1e-6f);
    EXPECT_EQ(data.slots[2].blendMode, tarn::skel::BlendMode::Additive);
    ASSERT_EQ(data.skins.size(), 3u);
    EXPECT_EQ(data.defaultSkin, data.skins[0].get());
    // Bone 2 is the one marked skinRequired above; this skin lists it, which is what turns the
    // bone on when the skin is worn.
    EXPECT_EQ(data.skins[1]->bones, (std::vector<int>{2}));
    // Slot 3 is "blob". The static_cast checks nothing at run time, so the type is compared before
    // the mesh's other fields are relied on. A null result stays null through the cast and is
    // caught by the ASSERT.
    const auto* blob = static_cast<const tarn::skel::MeshAttachment*>(data.defaultSkin->GetAttachment(3, "blob"));
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->type, tarn::skel::AttachmentType::Mesh);
    EXPECT_EQ(blob->vertexCount, 3);
    // Each vertex is a bone count followed by that many bone indices: 1, 0 puts vertex 0 on bone
    // 0; 1, 1 puts vertex 1 on bone 1; 2, 0, 1 shares vertex 2 between both.
    EXPECT_EQ(blob->bones, (std::vector<int>{1, 0, 1, 1, 2, 0, 1}));
    EXPECT_EQ(blob->hullLength, 3);
    EXPECT_EQ(data.FindAnimation("wave")->Duration(), 1);
    EXPECT_TRUE(data.warnings.empty());
}

// The last argument of ParseJson, here 10, multiplies positions and lengths: x 2 becomes 20 and
// length 3 becomes 30. scaleX is a ratio, so it must stay 2.
TEST(SkeletonLoad, ScaleMultipliesLengths) {
    std::string error;
    auto data = SkeletonData::ParseJson(R"({ "bones": [ { "name": "root", "x": 2, "length": 3, "scaleX": 2 } ],
        "animations": { "a": { "bones": { "root": { "translate": [ { "x": 1, "curve": [ 0.5, 1, 1, 4, 0.5, 0, 1, 0 ] }, { "time": 2, "x": 4 } ] } } } } })",
                                        "scaled.json", nullptr, error, 10);
    ASSERT_TRUE(data) << error;
    EXPECT_FLOAT_EQ(data->bones[0].x, 20);
    EXPECT_FLOAT_EQ(data->bones[0].length, 30);
    EXPECT_FLOAT_EQ(data->bones[0].scaleX, 2);
    tarn::skel::Skeleton skeleton(*data);
    // Time 2 is the last key, so the curve leading up to it does not affect the result. The key is
    // an offset from the setup pose and is scaled as well: 20 + 4 x 10 = 60.
    data->FindAnimation("a")->Apply(skeleton, 2, false);
    EXPECT_FLOAT_EQ(skeleton.Bones()[0].x, 20 + 40);
}

// Parts the runtime does not support must not stop the file from loading. The skin's warning comes
// first, then the animation's, then the constraints'. The "deform" and "attachments" sections of
// one animation together add a single warning, which keeps the count at three.
TEST(SkeletonLoad, UnsupportedPartsAreReportedAsWarnings) {
    std::string error;
    auto data = SkeletonData::ParseJson(R"({ "bones": [ { "name": "root" } ], "ik": [ { "name": "leg" } ],
        "slots": [ { "name": "s", "bone": "root" } ],
        "skins": [ { "name": "default", "attachments": { "s": { "box": { "type": "boundingbox", "vertexCount": 0 } } } } ],
        "animations": { "a": { "deform": { "default": { } }, "attachments": { "default": { "s": {} } } } } })",
                                        "warn.json", nullptr, error);
    ASSERT_TRUE(data) << error;
    // The count is an ASSERT because the lines below index the list.
    ASSERT_EQ(data->warnings.size(), 3u);
    EXPECT_NE(data->warnings[0].find("boundingbox"), std::string::npos);
    EXPECT_NE(data->warnings[1].find("deform"), std::string::npos);
    EXPECT_NE(data->warnings[2].find("ik constraints"), std::string::npos);
}

// The linked mesh in "alt" gives no geometry of its own and names no skin for its parent, so "m"
// is looked up in the default skin. It ends up with the parent's vertices but keeps its own path,
// which lets one shape show a different image.
TEST(SkeletonLoad, LinkedMeshSharesItsParentsGeometry) {
    const char* json = R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ],
        "skins": [
          { "name": "default", "attachments": { "s": { "m": { "type": "mesh", "uvs": [ 0, 0, 1, 0, 1, 1 ],
              "triangles": [ 0, 1, 2 ], "vertices": [ 0, 0, 4, 0, 4, 4 ] } } } },
          { "name": "alt", "attachments": { "s": { "m": { "type": "linkedmesh", "parent": "m", "path": "other" } } } } ] })";
    std::string error;
    // With no atlas passed, image names are not looked up, so meshes naming images that exist
    // nowhere still load.
    auto data = SkeletonData::ParseJson(json, "linked.json", nullptr, error);
    ASSERT_TRUE(data) << error;
    const auto* linked = static_cast<const tarn::skel::MeshAttachment*>(data->FindSkin("alt")->GetAttachment(0, "m"));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->parentMesh, data->defaultSkin->GetAttachment(0, "m"));
    EXPECT_EQ(linked->vertices, (std::vector<float>{0, 0, 4, 0, 4, 4}));
    EXPECT_EQ(linked->path, "other");
}

// One refused input and a part of the message it must give. In badFiles the json field holds the
// JSON text itself; in MalformedFixtureFilesAreRefused it holds a path below the fixture folder.
struct BadFile {
    const char* json;
    const char* error;
};

// Each broken file names the problem and where it is.
const BadFile badFiles[] = {
    {"{ \"bones\": [ ", "not valid JSON at byte"},
    {"[ 1, 2 ]", "the file must hold a JSON object"},
    {R"({ "bones": { "name": "root" } })", "\"bones\" must be an array, not an object"},
    {R"({ "bones": [ 7 ] })", "bones[0]: a bone must be an object, not a number"},
    {R"({ "bones": [ { "x": 1 } ] })", "bones[0]: \"name\" is missing"},
    {R"({ "bones": [ { "name": "root" }, { "name": "root" } ] })", "bones[1]: a second bone named \"root\""},
    {R"({ "bones": [ { "name": "a", "parent": "nope" } ] })", "bones[0]: parent \"nope\" is not a bone"},
    {R"({ "bones": [ { "name": "a", "parent": "a" } ] })", "loop back"},
    {R"({ "bones": [ { "name": "a", "x": true } ] })", "bones[0]: \"x\" must be a number, not a boolean"},
    {R"({ "bones": [ { "name": "a", "x": 1e300 } ] })", "\"x\" is too large"},
    {R"({ "bones": [ { "name": "a", "transform": "sideways" } ] })", "unknown mode \"sideways\""},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "b" } ] })", "slots[0]: bone \"b\" is not a bone"},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a", "color": "red" } ] })", "must be a colour"},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a", "blend": "glow" } ] })", "unknown mode \"glow\""},
    {R"({ "bones": [ { "name": "a" } ], "skins": [ { "name": "default", "attachments": { "ghost": {} } } ] })",
     "skins[0].ghost: \"ghost\" is not a slot"},
    {R"({ "bones": [ { "name": "a" } ], "skins": [ { "name": "x" }, { "name": "x" } ] })", "a second skin named \"x\""},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
         "skins": [ { "name": "default", "attachments": { "s": { "m": { "type": "sprite" } } } } ] })",
     "skins[0].s.m: unknown attachment type \"sprite\""},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
         "skins": [ { "name": "default", "attachments": { "s": { "m": { "type": "mesh", "uvs": [ 0, 0, 1, 0, 1, 1 ],
           "triangles": [ 0, 1, 3 ], "vertices": [ 0, 0, 1, 0, 1, 1 ] } } } } ] })",
     "\"triangles\"[2] is out of range (0 to 2)"},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
         "skins": [ { "name": "default", "attachments": { "s": { "m": { "type": "mesh", "uvs": [ 0, 0, 1, 0, 1 ],
           "triangles": [], "vertices": [] } } } } ] })",
     "\"uvs\" must hold a u and a v for each vertex"},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
         "skins": [ { "name": "default", "attachments": { "s": { "m": { "type": "mesh", "uvs": [ 0, 0 ],
           "triangles": [], "vertices": [ 1, 5, 0, 0, 1 ] } } } } ] })",
     "names bone index 5, out of range"},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
         "skins": [ { "name": "default", "attachments": { "s": { "m": { "type": "mesh", "uvs": [ 0, 0 ],
           "triangles": [], "vertices": [ 1, 0, 0, 0, 1, 9 ] } } } } ] })",
     "1 numbers left over"},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
         "skins": [ { "name": "default", "attachments": { "s": { "m": { "type": "linkedmesh", "parent": "n" } } } } ] })",
     "parent mesh \"n\" is not in the skin"},
    {R"({ "animations": { "a": { "bones": { "arm": { "rotate": [] } } } } })", "animations.a.bones.arm: \"arm\" is not a bone"},
    {R"({ "bones": [ { "name": "arm" } ], "animations": { "a": { "bones": { "arm": { "rotate": [ { "time": 1 }, { "time": 0.5 } ] } } } } })",
     "animations.a.bones.arm.rotate[1]: \"time\" must not be earlier than the key before"},
    {R"({ "bones": [ { "name": "arm" } ], "animations": { "a": { "bones": { "arm": { "rotate": [ { "time": -1 } ] } } } } })",
     "\"time\" must not be negative"},
    {R"({ "bones": [ { "name": "arm" } ], "animations": { "a": { "bones": { "arm": { "translate": [ { "curve": [ 1, 2, 3 ] }, { "time": 1 } ] } } } } })",
     "\"curve\" has 3 numbers; 8 are needed"},
    {R"({ "bones": [ { "name": "arm" } ], "animations": { "a": { "bones": { "arm": { "rotate": [ { "curve": "smooth" } ] } } } } })",
     "\"curve\" must be \"stepped\""},
    {R"({ "bones": [ { "name": "arm" } ], "animations": { "a": { "bones": { "arm": { "rotate": { "time": 0 } } } } } })",
     "keys must be an array, not an object"},
    {R"({ "animations": { "a": { "slots": { "s": { "rgba": [] } } } } })", "\"s\" is not a slot"},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
         "animations": { "a": { "slots": { "s": { "rgb": [ { "color": "ffffffff" } ] } } } } })",
     "must be a colour written \"rrggbb\""},
    {R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" }, { "name": "t", "bone": "a" } ],
         "animations": { "a": { "drawOrder": [ { "offsets": [ { "slot": "s", "offset": 5 } ] } ] } } })",
     "moves it out of the draw order"},
    {R"({ "animations": { "a": { "events": [ { "name": "boom" } ] } } })", "event \"boom\" is not in \"events\""},
    {R"({ "animations": { "a": {}, "a": {} } })", "animations.a: a second animation of this name"},
};

// ParseJson gets the text directly, so "bad.json" is only a label. Each message must start with
// that label and go on to contain the expected words.
TEST(SkeletonLoad, MalformedFilesAreRefusedWithTheReason) {
    for (const BadFile& bad : badFiles) {
        std::string error;
        auto data = SkeletonData::ParseJson(bad.json, "bad.json", nullptr, error);
        EXPECT_FALSE(data) << bad.json;
        EXPECT_NE(error.find(bad.error), std::string::npos) << "expected \"" << bad.error << "\", got: " << error;
        // A search with rfind from position 0 can match only at the very start, so a result of 0
        // means the message begins with the prefix.
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
    }
}

// The same refusals through LoadJson, which reads the file itself. Here messages start with the
// full path that was passed in, and a file that does not exist is reported in the same form as a
// broken one.
TEST(SkeletonLoad, MalformedFixtureFilesAreRefused) {
    const BadFile files[] = {
        {"malformed/cyclic.json", "loop back"},
        {"malformed/mesh_counts.json", "\"vertices\" ends at vertex 2 of 3"},
        {"malformed/wrong_types.json", "bones[1]: \"rotation\" must be a number, not a string"},
        {"malformed/truncated.json", "not valid JSON"},
        {"malformed/no-such-file.json", "cannot read the file"},
    };
    for (const BadFile& bad : files) {
        std::string error;
        auto data = SkeletonData::LoadJson(skeltest::Fixture(bad.json), nullptr, tarn::skel::Services(), error);
        EXPECT_FALSE(data) << bad.json;
        EXPECT_EQ(error.rfind(skeltest::Fixture(bad.json) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(bad.error), std::string::npos) << "expected \"" << bad.error << "\", got: " << error;
    }
}

// With an atlas given, each region must be found in it. The attachment here is an empty object, so
// it counts as a region and its own key, "gone", serves as the region name.
TEST(SkeletonLoad, RegionsMissingFromTheAtlasAreRefused) {
    std::string error;
    auto atlas = tarn::skel::Atlas::Load(skeltest::Fixture("rig.atlas"), tarn::skel::Services(), nullptr, error);
    ASSERT_TRUE(atlas) << error;
    auto data = SkeletonData::ParseJson(R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
        "skins": [ { "name": "default", "attachments": { "s": { "gone": {} } } } ] })", "missing.json", atlas.get(), error);
    EXPECT_FALSE(data);
    EXPECT_NE(error.find("skins[0].s.gone: region \"gone\" is not in the atlas"), std::string::npos) << error;
}

// The list holds 140000 zeros and a last one without a comma, 140001 numbers in all. That is also
// an odd count, which would break the rule of a u and a v per vertex, so the expected message
// shows that the size limit is applied before that rule.
TEST(SkeletonLoad, AbsurdCountsAreRefused) {
    std::string uvs;
    for (int i = 0; i < 140000; ++i) uvs += "0,";
    uvs += "0";
    const std::string json = R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
        "skins": [ { "name": "default", "attachments": { "s": { "m": { "type": "mesh", "uvs": [ )" + uvs +
                             R"( ], "triangles": [], "vertices": [] } } } } ] })";
    std::string error;
    EXPECT_FALSE(SkeletonData::ParseJson(json, "huge.json", nullptr, error));
    EXPECT_NE(error.find("\"uvs\" has too many numbers"), std::string::npos) << error;
}

// Cut and scrambled copies of a good file either load or are refused; nothing may crash or read
// out of bounds (the sanitizer build checks the latter), and what loads can be posed and drawn.
TEST(SkeletonLoad, DamagedCopiesNeverCrash) {
    std::vector<char> bytes;
    ASSERT_TRUE(tarn::skel::ReadFile(tarn::skel::Services(), skeltest::Fixture("rig.json"), bytes));
    const std::string good(bytes.begin(), bytes.end());
    std::string error;
    auto atlas = tarn::skel::Atlas::Load(skeltest::Fixture("rig.atlas"), tarn::skel::Services(), nullptr, error);
    ASSERT_TRUE(atlas);
    // The fixed seed gives the same sequence of damage on each run, so a round that fails can be
    // repeated.
    std::mt19937 random(7);
    // Characters that mean something in JSON or in its numbers reach further into the reader than
    // random bytes would. The size less one, used below, keeps the string's closing zero from
    // being picked.
    const char replacements[] = "0123456789-.,:[]{}\"e ";
    int loadedCount = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string damaged = good;
        // One round in three cuts the text to a length from 0 to one byte short of the whole. The
        // others overwrite 1 + round % 4 characters: round 4 changes one, round 7 changes four.
        // Hits may fall on the same place or write the character already there, so some copies can
        // stay unchanged.
        if (round % 3 == 0) {
            damaged.resize(random() % good.size());
        } else {
            for (int hits = 0; hits < 1 + round % 4; ++hits) {
                damaged[random() % damaged.size()] = replacements[random() % (sizeof replacements - 1)];
            }
        }
        auto data = SkeletonData::ParseJson(damaged, "damaged.json", atlas.get(), error);
        if (!data) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++loadedCount;
        tarn::skel::Skeleton skeleton(*data);
        // Putting on the skins one after another runs the swap from each skin to the next; the
        // last one stays on for posing and drawing.
        for (const auto& skin : data->skins) skeleton.SetSkin(skin.get());
        skeleton.SetSlotsToSetupPose();
        tarn::skel::AnimationStateData stateData(*data);
        tarn::skel::AnimationState state(stateData);
        // All animations go on track 0, each taking the place of the one before. The three steps
        // of 0.4 s below add up to 1.2 s, so a looping animation of one second passes its end.
        for (const auto& animation : data->animations) state.SetAnimation(0, animation.get(), true);
        for (int frame = 0; frame < 3; ++frame) {
            state.Update(0.4f);
            state.Apply(skeleton);
        }
        skeleton.UpdateWorldTransform();
        tarn::skel::DrawList list;
        tarn::skel::BuildDrawList(skeleton, list);
        // There is one colour per vertex, so the colour count is the bound for an index into the
        // vertex arrays.
        for (uint32_t index : list.indices) ASSERT_LT(index, list.colors.size());
    }
    // If each copy were refused, the posing and drawing above would never run and the test would
    // prove nothing about them.
    EXPECT_GT(loadedCount, 0);
}

}  // namespace

// The reader refuses what nests too deeply before parsing; a million levels used to overflow the stack.
TEST(SkeletonLoad, DeepNestingIsRefusedWithoutRecursion) {
    // Builds a good skeleton with an extra key the reader has no use for, holding depth arrays one
    // inside the other. The object around them adds a level, so 255 arrays make 256 levels and 256
    // arrays make 257, one over the limit.
    const auto nested = [](int depth, const std::string& inside) {
        return R"({ "bones": [ { "name": "a" } ], "extra": )" + std::string(static_cast<size_t>(depth), '[') + inside +
               std::string(static_cast<size_t>(depth), ']') + " }";
    };
    // The last two cases have only three real levels. Brackets in a string must not count, even
    // after an escaped quote, which does not end the string. Brackets in comments must not count
    // either; the line comment needs its newline, or it would swallow the closing brackets that
    // follow.
    const struct {
        const char* what;
        std::string json;
        bool loads;
    } cases[] = {
        {"a million arrays", nested(1000000, ""), false},
        {"one level too deep", nested(256, ""), false},  // the object around them is the first level
        {"as deep as allowed", nested(255, ""), true},
        {"brackets inside strings", nested(2, "\"" + std::string(5000, '[') + "\\\"[[\""), true},
        {"brackets inside comments", nested(2, "/* " + std::string(5000, '{') + " */ // [[[[\n"), true},
    };
    for (const auto& c : cases) {
        std::string error;
        auto data = SkeletonData::ParseJson(c.json, "deep.json", nullptr, error);
        EXPECT_EQ(data != nullptr, c.loads) << c.what << ": " << error;
        if (!c.loads) {
            EXPECT_NE(error.find("deep.json: nests deeper than 256 levels"), std::string::npos) << error;
        }
    }
}

// Files saved by a Windows editor start with a byte order mark; the atlas and the skeleton still load.
TEST(SkeletonLoad, FilesStartingWithAByteOrderMarkLoad) {
    namespace fs = std::filesystem;
    // The process id keeps runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("tarn_skel_bom_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Writes a copy of a fixture with the three bytes of the UTF-8 mark in front and returns its
    // path. Both streams are binary so that line ends pass through unchanged. The output stream is
    // a temporary, closed at the end of its statement, so the file is complete before a loader
    // opens it.
    auto copyWithMark = [&](const std::string& name) {
        std::ifstream in(skeltest::Fixture(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::ofstream(folder / name, std::ios::binary) << "\xEF\xBB\xBF" << text.str();
        return (folder / name).string();
    };
    std::string error;
    auto atlas = tarn::skel::Atlas::Load(copyWithMark("rig.atlas"), tarn::skel::Services(), nullptr, error);
    ASSERT_TRUE(atlas) << error;
    // The reader must skip the mark before parsing, since it is no part of the JSON text. The
    // atlas copy above covers the same rule for the other format.
    auto data = SkeletonData::LoadJson(copyWithMark("rig.json"), atlas.get(), tarn::skel::Services(), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->bones.size(), 3u);
    fs::remove_all(folder);
}
