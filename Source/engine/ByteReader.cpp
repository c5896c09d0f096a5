/*
 * Decodes numbers and short texts from a byte string, advancing one shared position. Reading past
 * the end yields zeros and sets failed, which is not cleared here, so a caller can read several
 * values and test it once.
 */
#include "engine/ByteReader.h"

#include <cstring>

std::uint8_t ByteReader::U8() {
    if (at >= bytes.size()) {
        failed = true;
        return 0;
    }
    return static_cast<std::uint8_t>(bytes[at++]);
}

std::uint16_t ByteReader::U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }

std::uint32_t ByteReader::U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
    return v;
}

std::uint64_t ByteReader::U64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
    return v;
}

// Seven bits per byte, lowest first, with the top bit meaning more follow: AC 02 gives 44 + (2 <<
// 7) = 300. The fifth byte has room for only four bits.
std::uint32_t ByteReader::Varint() {
    std::uint32_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t b = U8();
        if (shift == 28 && b > 0x0Fu) failed = true;  // more than 32 bits
        v |= static_cast<std::uint32_t>(b & 0x7Fu) << shift;
        if (!(b & 0x80u)) return v;
    }
    failed = true;
    return 0;
}

std::int32_t ByteReader::SignedVarint() {
    const std::uint32_t v = Varint();
    // Undoes zigzag coding: 0, 1, 2, 3 become 0, -1, 1, -2.
    return static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1u)));
}

double ByteReader::Double() {
    const std::uint64_t bits = U64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

float ByteReader::Float() {
    const std::uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string ByteReader::Text() {
    const std::size_t length = U8();
    // The position never passes the end, so this subtraction cannot wrap.
    if (bytes.size() - at < length) {
        failed = true;
        return {};
    }
    std::string text(bytes.substr(at, length));
    at += length;
    return text;
}
