/*
 * Writes small rigs and deliberately broken ones into a working folder, loads them, and checks the
 * data, the textures and the trace text that result. In the fixture tests a SpineObject does the
 * loading while it is constructed, so a TraceCapture has to exist before it to see the messages.
 * The two service tests skip the sprite and call the readFile callback directly. Paths are
 * relative, so the ScopedWorkingFolder has to come before the first file is written. Loaded data
 * is also kept in a cache by name, which matters wherever a loop uses one name again.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "graphics/SpineData.h"

using namespace spinefixture;

namespace {

using SpineDataTest = GraphicsFixture;

// A failed load still leaves an object that can be used: its data exists without a skeleton,
// playing gives null, and updating and drawing submit nothing.
TEST_F(SpineDataTest, UnreadableFilesAreReportedAndDrawNothing) {
    ScopedWorkingFolder folder;
    // Writes a good atlas, page and skeleton, so that each case below has a single bad half.
    WriteRig();
    // The text ends inside the open "bones" array, so the file can be read but not parsed.
    WriteWholeFile("Assets/Art/Bad.json", "{ \"bones\": [ ");
    // The page is 12 x 4, while the region claims 40 x 40 from its corner.
    WriteWholeFile("Assets/Art/Outside.atlas", "Rig.png\nsize: 12, 4\nbox\nbounds: 0, 0, 40, 40\n");
    struct Case {
        const char* what;
        const char* atlas;
        const char* json;
        const char* message;
    } cases[] = {
        {"missing skeleton", "Rig", "Missing", "Unable to read skeleton file: Assets/Art/Missing.json"},
        {"malformed skeleton", "Rig", "Bad", "Unable to read skeleton file: Assets/Art/Bad.json"},
        {"missing atlas", "Gone", "Rig", "Unable to read skeleton file: Assets/Art/Gone.atlas"},
        {"region outside its page", "Outside", "Rig", "Unable to read skeleton file: Assets/Art/Outside.atlas"},
    };
    for (const Case& c : cases) {
        TraceCapture trace;
        SpineObject object(std::string(R"({"name": "Broken", "atlas": ")") + c.atlas + R"(", "json": ")" + c.json +
                           R"(", "defaultanim": "Idle"})");
        EXPECT_NE(trace.Text().find(c.message), std::string::npos) << c.what << ": " << trace.Text();
        // rfind at position 0 matches only at the start, so nothing may be traced ahead of this
        // message.
        EXPECT_EQ(trace.Text().rfind("Unable to read skeleton file: ", 0), 0u) << c.what;
        EXPECT_FALSE(object.spine().valid) << c.what;
        ASSERT_NE(object.spine().Data(), nullptr);
        EXPECT_EQ(object.spine().Data()->skeletonData, nullptr) << c.what;
        EXPECT_EQ(object.spine().PlayAnimation("Idle", 0, true, 0.0f), nullptr);
        object.sprite().Update(0.1f);
        // Empties the queue first, so that the count below is what this Draw alone submitted.
        graphics->ClearQueue();
        object.sprite().Draw();
        EXPECT_EQ(graphics->QueuedCount(), 0u) << c.what;
    }
}

// The sprite's "atlas" and "json" names and the atlas's page names all come from files.
TEST_F(SpineDataTest, SkeletonPathsOutsideTheGameFolderAreRefused) {
    ScopedWorkingFolder folder;
    WriteRig();
    // The "./" gives the path a parent folder; for a bare file name WritePage would pass an empty
    // path to create_directories. The image is real, so the missing texture below is not due to a
    // missing file.
    WritePage("./secret.png");
    WriteWholeFile("Assets/Art/Escape.atlas", "../../secret.png\nsize: 12, 4\nred\nbounds: 0, 0, 4, 4\n");
    // The first atlas path leads back to the existing Rig.atlas and is refused all the same:
    // climbing out with ".." is enough, wherever the path ends.
    const struct {
        const char* atlas;
        const char* json;
        const char* refused;
    } cases[] = {
        {"../../Assets/Art/Rig", "Rig", "SpineData | ERROR | ReadFile | Refused a path outside the game folder: \"Assets/Art/../../Assets/Art/Rig.atlas\""},
        {"Rig", "../../../etc/passwd", "SpineData | ERROR | ReadFile | Refused a path outside the game folder: \"Assets/Art/../../../etc/passwd.json\""},
        {"Escape", "Rig", "SpineData | ERROR | CreatePageTexture | Refused a path outside the game folder: \"Assets/Art/../../secret.png\""},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        SpineObject object(std::string(R"({"name": "Escaping", "atlas": ")") + c.atlas + R"(", "json": ")" + c.json + R"("})");
        EXPECT_NE(trace.Text().find(c.refused), std::string::npos) << trace.Text();
        const SpineData* data = object.spine().Data();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->skeletonData, nullptr) << c.atlas;
        // Here the atlas text itself is read and kept, and only its page image is refused, so the
        // atlas exists with a page whose texture is 0.
        if (std::string(c.atlas) == "Escape") {
            ASSERT_NE(data->atlas, nullptr);
            EXPECT_EQ(SpineData::PageTexture(&data->atlas->Page(0)), 0u);  // the page gets no texture
        }
        // All cases use the name "Escaping", so the entry has to go before the next case, which
        // must load its own files. `data` is not used after this.
        SpineData::Cache().erase("Escaping");
    }
}

TEST_F(SpineDataTest, PagesGetTheirTextureAndImageSizeFromTheGraphicsSystem) {
    ScopedWorkingFolder folder;
    WriteRig();
    // Without a size line the page size can only come from the image.
    WriteWholeFile("Assets/Art/Rig.atlas", "Rig.png\nred\nbounds: 0, 0, 4, 4\ngreen\nbounds: 4, 0, 4, 4\n");
    SpineObject object(SpineMember("Pages"));
    const SpineData* data = object.spine().Data();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->atlas, nullptr);
    ASSERT_EQ(data->atlas->PageCount(), 1);
    const tarn::skel::AtlasPage& page = data->atlas->Page(0);
    EXPECT_EQ(page.width, 12);
    EXPECT_EQ(page.height, 4);
    EXPECT_NE(SpineData::PageTexture(&page), 0u);
    // The sprite source's texture is the atlas's user object.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data->atlas->UserObject()), object.sprite().source->texture);
    const tarn::skel::AtlasRegion* green = data->atlas->FindRegion("green");
    ASSERT_NE(green, nullptr);
    // Green covers pixels 4 to 8 of a page 12 wide, so these values come out right only if the
    // width taken from the image went into the region's coordinates.
    EXPECT_FLOAT_EQ(green->u, 4.0f / 12.0f);
    EXPECT_FLOAT_EQ(green->u2, 8.0f / 12.0f);
}

TEST(SpineDataServicesTest, ReadFileGivesTheWholeFileOrNothing) {
    ScopedWorkingFolder folder;
    std::filesystem::create_directories("Assets/Art");
    // The explicit length keeps the zero byte in the middle; without it the string would end at
    // "ab" and a read that stops at a zero would go unnoticed.
    WriteWholeFile("Assets/Art/bytes.bin", std::string("ab\0cd", 5));
    const tarn::skel::Services services = SpineData::MakeServices(nullptr);
    std::vector<char> bytes;
    ASSERT_TRUE(services.readFile(services.user, "Assets/Art/bytes.bin", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("ab\0cd", 5));
    EXPECT_FALSE(services.readFile(services.user, "Assets/Art/missing.bin", bytes));
}

// The atlas and skeleton paths come from a sprite's document, page names from the atlas file.
TEST(SpineDataServicesTest, PathsOutsideTheGameFolderAreNeitherReadNorLoaded) {
    ScopedWorkingFolder folder;
    // The file exists, so a false result for it comes from the refusal and not from a failed open.
    WriteWholeFile("outside.bin", "secret");
    std::filesystem::create_directories("Assets/Art");
    const tarn::skel::Services services = SpineData::MakeServices(nullptr);
    // One path beside the Assets folder, one that climbs out of it and one absolute.
    for (const char* path : {"outside.bin", "Assets/Art/../../outside.bin", "/etc/passwd"}) {
        TraceCapture trace;
        std::vector<char> bytes;
        EXPECT_FALSE(services.readFile(services.user, path, bytes)) << path;
        EXPECT_TRUE(bytes.empty()) << path;
        // Compares the whole trace: exactly one line, naming the path as it was passed in, with
        // its ".." parts unresolved.
        EXPECT_EQ(trace.Text(),
                  std::string("SpineData | ERROR | ReadFile | Refused a path outside the game folder: \"") + path + "\"\n");
    }
}

}  // namespace
