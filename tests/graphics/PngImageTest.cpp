/*
 * Checks that a PNG is decoded only when its chunks are complete up to the end chunk. One real
 * image is cut, extended or given a false chunk length, and IsWholePng and the PngImage
 * constructor must agree on each result.
 */
#include "graphics/PngImage.h"

#include <gtest/gtest.h>

#include <string>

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
