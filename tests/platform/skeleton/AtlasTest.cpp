// Reading rig.atlas and the texture and file services.
#include "SkeletonTestSupport.h"

#include <fstream>
#include <sstream>

namespace {

using tarn::skel::Atlas;
using tarn::skel::AtlasPage;
using tarn::skel::AtlasRegion;
using tarn::skel::Services;

TEST(SkeletonAtlas, PagesAndRegionsOfBothForms) {
    std::string error;
    // With no callbacks set in Services, the atlas reads the file itself and the pages get no
    // textures.
    auto atlas = Atlas::Load(skeltest::Fixture("rig.atlas"), Services(), nullptr, error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->PageCount(), 2);
    const AtlasPage& first = atlas->Page(0);
    EXPECT_EQ(first.name, "rig.png");
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.minFilter, tarn::skel::TextureFilter::Linear);
    EXPECT_EQ(first.uWrap, tarn::skel::TextureWrap::ClampToEdge);
    EXPECT_TRUE(first.pma);
    const AtlasPage& second = atlas->Page(1);
    EXPECT_EQ(second.format, tarn::skel::PageFormat::RGB565);
    EXPECT_EQ(second.magFilter, tarn::skel::TextureFilter::MipMapLinearLinear);
    EXPECT_EQ(second.uWrap, tarn::skel::TextureWrap::Repeat);
    EXPECT_EQ(second.vWrap, tarn::skel::TextureWrap::Repeat);
    EXPECT_FALSE(second.pma);

    const AtlasRegion* tall = atlas->FindRegion("tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->degrees, 90);
    // Width stays that of the unturned image, while the uvs cover the turned footprint: on a page
    // 64 wide, u2 of 0.5 puts its right edge at pixel 32.
    EXPECT_EQ(tall->width, 8);
    EXPECT_FLOAT_EQ(tall->u2, 0.5f);     // the footprint is 16 wide when turned
    EXPECT_FLOAT_EQ(tall->v2, 0.125f);

    const AtlasRegion* trimmed = atlas->FindRegion("trimmed");
    EXPECT_EQ(trimmed->offsetX, 2);
    EXPECT_EQ(trimmed->offsetY, 4);
    EXPECT_EQ(trimmed->originalWidth, 12);
    EXPECT_EQ(trimmed->originalHeight, 16);

    const AtlasRegion* square = atlas->FindRegion("square");
    EXPECT_EQ(square->originalWidth, 16);  // no offsets: the packed size
    EXPECT_EQ(square->index, -1);

    // The older spelling: xy, size, orig, offset, index.
    const AtlasRegion* other = atlas->FindRegion("other");
    ASSERT_NE(other, nullptr);
    // Compares addresses: a region points at the atlas's own page, not at a copy of it.
    EXPECT_EQ(other->page, &second);
    EXPECT_EQ(other->width, 16);
    EXPECT_EQ(other->height, 8);
    EXPECT_EQ(other->originalWidth, 20);
    EXPECT_EQ(other->offsetY, 2);
    EXPECT_EQ(other->index, 3);
    EXPECT_FLOAT_EQ(other->v2, 0.25f);
    EXPECT_EQ(atlas->FindRegion("missing"), nullptr);
}

// Record of the service calls, handed to the callbacks as their user pointer. It has to outlive
// the atlas, whose destruction still calls DisposeTexture.
struct Calls {
    std::vector<std::string> read, created;
    int disposed = 0;
    void* userObjectSeen = nullptr;
};

// Notes the path before opening, so a failed read is recorded too. Binary mode keeps the bytes as
// stored, without newline translation. An empty file gives no bytes but still returns true; only a
// file that cannot be opened returns false.
bool ReadThrough(void* user, const std::string& path, std::vector<char>& bytes) {
    static_cast<Calls*>(user)->read.push_back(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    bytes.assign(all.begin(), all.end());
    return true;
}

// Stands in for a renderer. The texture only has to be a non-null pointer, so the address of a
// counter serves, and nothing is read through it. The size set here replaces the one in the atlas
// text.
void CreateTexture(void* user, AtlasPage& page, const std::string& path) {
    auto* calls = static_cast<Calls*>(user);
    calls->created.push_back(path);
    calls->userObjectSeen = page.atlas->UserObject();
    page.texture = &calls->disposed;
    page.width = 128;  // the image is what counts
    page.height = 128;
}

// Counts only pages that were given a texture, so the total shows that each created one was
// released.
void DisposeTexture(void* user, AtlasPage& page) {
    if (page.texture) ++static_cast<Calls*>(user)->disposed;
}

TEST(SkeletonAtlas, ServicesReadTheFileAndMakeAndReleaseTextures) {
    Calls calls;
    Services services;
    services.user = &calls;
    services.readFile = ReadThrough;
    services.createPageTexture = CreateTexture;
    services.disposePageTexture = DisposeTexture;
    int userObject = 0;
    std::string error;
    {
        // The inner scope ends the atlas's life before the final check of the count. The skeleton
        // data is built from the atlas and declared after it, so it is destroyed first.
        auto atlas = Atlas::Load(skeltest::Fixture("rig.atlas"), services, &userObject, error);
        ASSERT_TRUE(atlas) << error;
        EXPECT_EQ(calls.read, (std::vector<std::string>{skeltest::Fixture("rig.atlas")}));
        // Image names are resolved against the atlas file's folder, and the pages are created in
        // file order.
        EXPECT_EQ(calls.created, (std::vector<std::string>{skeltest::Fixture("rig.png"), skeltest::Fixture("second.png")}));
        EXPECT_EQ(calls.userObjectSeen, &userObject);
        EXPECT_EQ(atlas->Page(0).texture, &calls.disposed);
        // The region ends at pixel 16, so u2 is 16 / 128 = 0.125; the 64 written in the atlas
        // would have given 0.25.
        EXPECT_FLOAT_EQ(atlas->FindRegion("square")->u2, 16.0f / 128);  // uvs from the image's size
        EXPECT_EQ(calls.disposed, 0);

        auto data = tarn::skel::SkeletonData::LoadJson(skeltest::Fixture("rig.json"), atlas.get(), services, error);
        ASSERT_TRUE(data) << error;
        EXPECT_EQ(calls.read.back(), skeltest::Fixture("rig.json"));
    }
    // One release for each of the two pages, made when the atlas was destroyed.
    EXPECT_EQ(calls.disposed, 2);
}

TEST(SkeletonAtlas, PageSizeMayComeFromTheTextureAlone) {
    Calls calls;
    Services services;
    services.user = &calls;
    services.createPageTexture = CreateTexture;
    std::string error;
    // The text has no size line, so the uvs can be worked out only after the texture callback has
    // set 128 by 128: u is 64 / 128 and v2 is (0 + 32) / 128. The path serves to find the page
    // image; the text itself is passed in.
    auto atlas = Atlas::Parse("page.png\nfilter: Linear,Linear\nr\nbounds: 64, 0, 64, 32\n", "art/x.atlas", services, nullptr, error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(calls.created, (std::vector<std::string>{"art/page.png"}));
    EXPECT_FLOAT_EQ(atlas->FindRegion("r")->u, 0.5f);
    EXPECT_FLOAT_EQ(atlas->FindRegion("r")->v2, 0.25f);
}

// The error is a fragment that the message must contain, so the wording around it may change.
struct BadAtlas {
    const char* text;
    const char* error;
};

// The two cases at x 60 differ in what overflows a page 64 wide. The first is 8 wide and ends at
// 68. The second is only 4 wide and would just fit, but turned by 90 degrees its height of 8 lies
// along x, and it ends at 68 as well.
const BadAtlas badAtlases[] = {
    {"", "no pages"},
    {"size: 4, 4\n", "line 1: expected a page image name"},
    {"p.png\nsize: 64\n", "line 2: \"size\" needs 2 numbers"},
    {"p.png\nsize: 64, big\n", "\"big\" is not a whole number"},
    {"p.png\nsize: 64, 1e9\n", "out of range"},
    {"p.png\nsize: 64, 64\nr\nbounds: 0, 0, 8\n", "line 4: \"bounds\" needs 4 numbers"},
    {"p.png\nsize: 64, 64\nr\nbounds: 0, 0, 8, 8\nrotate: 45\n", "must be 0, 90, 180 or 270"},
    {"p.png\nsize: 64, 64\nr\nbounds: 60, 0, 8, 8\n", "region \"r\" lies outside its page"},
    {"p.png\nsize: 64, 64\nr\nbounds: 60, 0, 4, 8\nrotate: 90\n", "lies outside"},
    {"p.png\nfilter: Linear, Sharp\n", "unknown filter \"Sharp\""},
    {"p.png\nformat: RGB9\n", "unknown page format"},
    {"p.png\npma: yes\n", "must be true or false"},
    {"p.png\nr\nbounds: 0, 0, 8, 8\n", "page \"p.png\" has no usable size"},
    {"p.png\nsize: 64, 64\nr\nbounds: , 0, 8, 8\n", "has an empty value"},
};

TEST(SkeletonAtlas, MalformedAtlasesAreRefusedWithTheReason) {
    for (const BadAtlas& bad : badAtlases) {
        std::string error;
        // No texture callback is given, so a page without a size line has nowhere to get one from
        // and is refused.
        auto atlas = Atlas::Parse(bad.text, "bad.atlas", Services(), nullptr, error);
        EXPECT_FALSE(atlas) << bad.text;
        EXPECT_NE(error.find(bad.error), std::string::npos) << "got: " << error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message opens with the name of the atlas.
        EXPECT_EQ(error.rfind("bad.atlas: ", 0), 0u) << error;
    }
}

TEST(SkeletonAtlas, MalformedAtlasFilesAreRefused) {
    std::string error;
    EXPECT_FALSE(Atlas::Load(skeltest::Fixture("malformed/outside_page.atlas"), Services(), nullptr, error));
    EXPECT_NE(error.find("region \"big\" lies outside its page \"page.png\""), std::string::npos) << error;
    // A file that cannot be read gives a null atlas and a reason, in the same way as malformed
    // text.
    EXPECT_FALSE(Atlas::Load(skeltest::Fixture("no-such.atlas"), Services(), nullptr, error));
    EXPECT_NE(error.find("no-such.atlas: cannot read the file"), std::string::npos) << error;
}

}  // namespace
