// Helpers for archive tests: byte strings of archive fields, readable hex, store / load round
// trips and expected archive errors.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/Archive.h"
#include "framework/ArchiveException.h"
#include "support/TextEncoding.h"

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

inline std::string Hex(const std::string& bytes) {
    std::string hex;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        hex += buffer;
    }
    return hex;
}

template <class F>
void ExpectArchiveError(F&& action, int expectedCause) {
    try {
        action();
        ADD_FAILURE() << "no archive error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.cause(), expectedCause) << e.what();
    }
}

// A short archive string: its CP932 bytes after a one-byte length.
inline std::string ArStr(std::string_view utf8) {
    std::string cp932 = Utf8ToCp932(utf8).text;
    return static_cast<char>(cp932.size()) + cp932;
}

// A short archive string of bytes taken as they are (CP932 already, or deliberately damaged).
inline std::string ArRawStr(std::string_view bytes) {
    return static_cast<char>(bytes.size()) + std::string(bytes);
}

inline std::string ArU16(std::uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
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
