#include "graphics/PngImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/SpineData.h"
#include "support/TestSupport.h"

namespace {

std::string WithChunkLength(std::string png, uint32_t length) {
    // The first chunk (IHDR) starts right after the 8-byte signature.
    for (int i = 0; i < 4; ++i) png[8 + static_cast<size_t>(i)] = static_cast<char>(length >> (24 - 8 * i));
    return png;
}

TEST(PngImage, OnlyWholePngFilesDecode) {
    const std::string png = ReadWholeFile(std::string(TARNWICK_SOURCE_DIR) + "/Assets/Art/debug_Circle.png");
    // Keeps the subtraction of 12 below from wrapping around; 12 bytes is the size of an empty end
    // chunk.
    ASSERT_GT(png.size(), 60u);
    const struct {
        const char* what;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"the committed art", png, true},
        {"with bytes after the end chunk", png + "trailing", true},
        {"cut in half", png.substr(0, png.size() / 2), false},
        {"without its end chunk", png.substr(0, png.size() - 12), false},
        {"a chunk claiming 2 GB", WithChunkLength(png, 0x7fffffffu), false},
        {"a chunk claiming 4 GB", WithChunkLength(png, 0xffffffffu), false},
        {"a netpbm image", "P6\n2 2\n255\n" + std::string(12, '\x7f'), false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(PngImage::IsWholePng(bytes, c.bytes.size()), c.decodes) << c.what;
        const PngImage image(bytes, c.bytes.size());
        // A refused file leaves pixels null and the width at 0.
        EXPECT_EQ(image.pixels != nullptr, c.decodes) << c.what;
        EXPECT_EQ(image.width > 0, c.decodes) << c.what;
    }
}

}  // namespace

namespace {

// Art and skeleton files named by documents are read only when they are regular files inside the
// game folder: a link to a device would otherwise be read without end.
// Links to devices and named pipes are POSIX files: Windows has no /dev, no mkfifo, and links
// there need a privilege. The Windows build leaves this test out; the Linux suite runs it.
#ifndef _WIN32
TEST(PngImage, ArtAndSkeletonFilesThatAreLinksOutOrDevicesAreRefusedWithALine) {
    namespace fs = std::filesystem;
    ScopedWorkingFolder folder;
    fs::create_directories("Assets/Art");
    fs::create_symlink("/dev/zero", "Assets/Art/zero.png");
    fs::create_symlink("/dev/zero", "Assets/Art/zero.json");
    fs::create_symlink("/etc/passwd", "Assets/Art/host.atlas");
    const tarn::skel::Services services = SpineData::MakeServices(nullptr);
    const struct {
        const char* path;
        std::string line;
        bool image;
    } cases[] = {
        {"Assets/Art/zero.png", "PngImage | ERROR | Read | Refused \"Assets/Art/zero.png\": it leads outside the game folder, to \"/dev/zero\"\n", true},
        {"Assets/Art/zero.json", "SpineData | ERROR | ReadFile | Refused \"Assets/Art/zero.json\": it leads outside the game folder, to \"/dev/zero\"\n", false},
        {"Assets/Art/host.atlas", "SpineData | ERROR | ReadFile | Refused \"Assets/Art/host.atlas\": it leads outside the game folder, to \"/etc/passwd\"\n", false},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        if (c.image) {
            const PngImage image{std::string(c.path)};
            EXPECT_EQ(image.pixels, nullptr) << c.path;
        } else {
            std::vector<char> bytes;
            EXPECT_FALSE(services.readFile(services.user, c.path, bytes)) << c.path;
            EXPECT_TRUE(bytes.empty()) << c.path;
        }
        EXPECT_EQ(trace.Text(), c.line);
    }
}

#endif

}  // namespace
