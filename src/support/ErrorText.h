// Readable texts for system error codes (errno values).
//
// `size` plays the part of the caller's buffer: the text is cut to `size` - 1 CP932 bytes, at a
// character boundary, as the buffer with its terminating zero would have held it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The system's description of `code`. False when there is none or `size` is 0 (text untouched);
// false also when the description had to be cut (text holds what fitted).
bool FormatSystemMessage(int code, std::string& text, std::size_t size);

// "<sourceFile>(<line>): error <code>(0x<code in 8 hex digits>): <description>", without the
// source part when `sourceFile` is empty. False when `size` is 0 (text untouched) or the system
// has no description (text holds the prefix); the whole text is cut to fit `size`.
bool FormatErrorText(std::string_view sourceFile, int line, int code, std::string& text,
                     std::size_t size);
