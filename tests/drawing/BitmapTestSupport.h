// Byte strings of archive records for the bitmap, palette and printer-page tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Archive.h"

// The length goes into one leading byte, so Str("CDib") gives the byte 4 followed by the four
// letters.
inline std::string Str(std::string_view text) {
    return static_cast<char>(text.size()) + std::string(text);
}

// Writes the lowest byte first, so LittleEndian(0x300, 2) gives the bytes 0x00 then 0x03.
inline std::string LittleEndian(std::uint64_t value, int size) {
    std::string bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}
inline std::string U16(std::uint16_t value) {
    return LittleEndian(value, 2);
}
inline std::string U32(std::uint32_t value) {
    return LittleEndian(value, 4);
}

// Runs the object's own Serialize through a storing archive whose output is the returned string;
// Load reads such bytes back through a loading archive.
template <class T>
std::string Store(T& value) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    value.Serialize(ar);
    return bytes;
}

template <class T>
void Load(T& value, const std::string& bytes) {
    CArchive ar(CArchive::load, bytes);
    value.Serialize(ar);
}
