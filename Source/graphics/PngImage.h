#pragma once
// A PNG file decoded into 8-bit RGBA pixels. Textures are PNG only: other formats the image
// library knows, and PNG files whose chunks do not fit in the file, decode to nothing.
#include <cstddef>
#include <string>

class PngImage {
public:
    // Larger than any sheet the game draws; a bigger header is a broken or hostile file.
    static constexpr int MaxSide = 8192;

    explicit PngImage(const std::string& path);
    PngImage(const unsigned char* bytes, size_t size);
    ~PngImage();
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    // The signature, then whole chunks up to and including IEND.
    static bool IsWholePng(const unsigned char* bytes, size_t size);

    unsigned char* pixels = nullptr;  // width x height x 4 bytes, or null
    int width = 0;
    int height = 0;

private:
    void Decode(const unsigned char* bytes, size_t size);
};
