/*
 * Turns a PNG file or a byte buffer into RGBA pixels through stb_image. Both constructors lead to
 * Decode, which walks the chunk structure, then checks the size in the header, and only then lets
 * the library decode the pixels. A failure at one of these steps leaves `pixels` null and both
 * sides 0, so `pixels` is the test for success.
 */
#include "graphics/PngImage.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

#include "engine/GameFiles.h"

namespace {

uint32_t ReadBe32(const unsigned char* p) {
    // Widened before shifting, as a first byte of 128 or more would overflow a signed int.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}

}  // namespace

PngImage::PngImage(const std::string& path) {
    std::string bytes;
    if (ReadGameFile(path, FileLimit::Image, "PNG image", "PngImage", "Read", bytes) != GameFileCheck::Ok) return;
    Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

PngImage::PngImage(const unsigned char* bytes, size_t size) { Decode(bytes, size); }

PngImage::~PngImage() {
    if (pixels) stbi_image_free(pixels);
}

bool PngImage::IsWholePng(const unsigned char* bytes, size_t size) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!bytes || size < sizeof signature || std::memcmp(bytes, signature, sizeof signature) != 0) return false;
    size_t offset = sizeof signature;
    // Length, type, data, CRC: a chunk claiming more than the file holds would make the
    // decoder allocate what it claims.
    while (size - offset >= 12) {
        const uint64_t length = ReadBe32(bytes + offset);
        if (length > size - offset - 12) return false;
        const bool end = std::memcmp(bytes + offset + 4, "IEND", 4) == 0;
        // A chunk with 13 data bytes at offset 8 moves the walk on to 8 + 12 + 13 = 33.
        offset += 12 + static_cast<size_t>(length);
        if (end) return true;
    }
    return false;
}

void PngImage::Decode(const unsigned char* bytes, size_t size) {
    // The library takes the length as an int.
    if (!IsWholePng(bytes, size) || size > static_cast<size_t>(std::numeric_limits<int>::max())) return;
    int channels = 0;
    int w = 0, h = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) return;
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide) return;
    // The final 4 asks for RGBA whatever the file stores; `channels` receives the file's own
    // count.
    pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) width = height = 0;
}
