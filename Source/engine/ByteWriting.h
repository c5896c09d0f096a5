#pragma once
// Writes the values of saved binary files, little-endian whatever the machine, so a file moves
// between systems; ByteReader reads them back.
#include <cstdint>
#include <string>
#include <string_view>

void PutU8(std::string& out, std::uint8_t v);
void PutU16(std::string& out, std::uint16_t v);
void PutU32(std::string& out, std::uint32_t v);
void PutU64(std::string& out, std::uint64_t v);
void PutVarint(std::string& out, std::uint32_t v);
// Zigzag: small numbers of either sign take one byte.
void PutSignedVarint(std::string& out, std::int32_t v);
void PutDouble(std::string& out, double v);
void PutFloat(std::string& out, float v);
// A length byte and at most 255 bytes.
void PutText(std::string& out, const std::string& text);

// The common CRC-32 (reflected, polynomial 0xEDB88320), so any flipped bit is caught.
std::uint32_t Crc32(std::string_view bytes);
