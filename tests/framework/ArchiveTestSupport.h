// Helpers for archive tests: byte strings from numbers, readable hex, expected archive errors.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "framework/ArchiveException.h"

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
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
