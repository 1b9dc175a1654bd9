// Byte strings of archive fields for the model's record tests, and store / load round trips.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/Archive.h"
#include "support/TextEncoding.h"

// A short archive string: its CP932 bytes after a one-byte length.
inline std::string ArStr(std::string_view utf8) {
    std::string cp932 = Utf8ToCp932(utf8).text;
    return static_cast<char>(cp932.size()) + cp932;
}

inline std::string ArU32(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string ArI32(std::int32_t value) {
    return ArU32(static_cast<std::uint32_t>(value));
}

inline std::string ArF64(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

template <class T>
std::string StoreRecord(T& value) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    value.Serialize(ar);
    return bytes;
}

// Reads the record and expects it to take every byte.
template <class T>
void LoadRecord(T& value, const std::string& bytes) {
    CArchive ar(CArchive::load, bytes);
    value.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
}
