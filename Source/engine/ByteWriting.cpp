/*
 * Appends numbers and short texts to the caller's string, low byte first. Everything goes out
 * through PutU8: wider integers are shifted out a byte at a time, and floating-point values are
 * sent as their raw bits. No types or field names are written, so a reader has to ask for the same
 * values in the same order.
 */
#include "engine/ByteWriting.h"

#include <algorithm>
#include <array>
#include <cstring>

void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }

void PutU16(std::string& out, std::uint16_t v) {
    for (int i = 0; i < 2; ++i) PutU8(out, static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) PutU8(out, static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) PutU8(out, static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutVarint(std::string& out, std::uint32_t v) {
    // The high bit of a byte says that more follow: 300 goes out as AC 02.
    while (v >= 0x80u) {
        PutU8(out, static_cast<std::uint8_t>(v | 0x80u));
        v >>= 7;
    }
    PutU8(out, static_cast<std::uint8_t>(v));
}

void PutSignedVarint(std::string& out, std::int32_t v) {
    const std::uint32_t bits = static_cast<std::uint32_t>(v);
    // The subtraction gives all ones for a negative number, so the XOR flips the shifted bits: -1
    // becomes 1, 1 becomes 2, -2 becomes 3.
    PutVarint(out, (bits << 1) ^ (0u - (bits >> 31)));
}

void PutDouble(std::string& out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU64(out, bits);
}

void PutFloat(std::string& out, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, bits);
}

void PutText(std::string& out, const std::string& text) {
    // Length and bytes share one cap; otherwise a longer text would shift every value read after
    // it.
    PutU8(out, static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255)));
    out.append(text, 0, std::min<std::size_t>(text.size(), 255));
}

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
