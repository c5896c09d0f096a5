#pragma once
// Reads little-endian values from saved binary files in order; any read past the end sets
// `failed`, so a reader checks once at the end rather than after every value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes(bytes) {}
    bool failed = false;
    bool AtEnd() const { return at == bytes.size(); }
    std::size_t Left() const { return bytes.size() - at; }
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    // Seven bits a byte, low first; more than 32 bits fails.
    std::uint32_t Varint();
    std::int32_t SignedVarint();
    double Double();
    float Float();
    // A length byte, then that many bytes.
    std::string Text();

private:
    std::string_view bytes;
    std::size_t at = 0;
};
