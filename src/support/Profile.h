// Settings files (private profiles): reading and writing one value at a time.
//
// Names and values are UTF-8 here and CP932 in the file. A missing file or key gives the default.
// A write replaces the file whole through a temporary file, so a failed write leaves the old
// settings as they were; every line the write does not concern keeps its bytes.
#pragma once

#include <cstddef>
#include <string>

// The value of `key` in `section`, or `defaultValue` when the file or the key is missing, cut to
// `size` - 1 CP932 bytes at a character boundary. False when file, section or key is empty or
// `size` is below 2; otherwise true when the text fitted (its length is below `size` - 1).
bool ProfileGetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::string& value, std::size_t size);

// The value read as an integer: decimal, "0x" hexadecimal or, with a leading zero, octal. `value`
// is `defaultValue` when the key is missing, the text has no digits or the number does not fit
// 32 bits. False only when file, section or key is empty or the text was too long to read.
bool ProfileGetInt(const std::string& file, const std::string& section, const std::string& key,
                   int defaultValue, int& value);

// Writes `value` under `key` in `section`. False when the file cannot be read or written, when
// the text has characters that CP932 cannot hold, or when a name or the value would not read
// back as written (see CIniFile::SetValue).
bool ProfilePutString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& value);

// Formats the value with the printf rules (at most 2,047 bytes) and writes it.
bool ProfilePutFormat(const std::string& file, const std::string& section, const std::string& key,
                      const char* format, ...) __attribute__((format(printf, 4, 5)));
