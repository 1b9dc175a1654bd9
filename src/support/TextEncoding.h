// Text encoding at the program's boundaries.
//
// Inside the program every text is UTF-8. Files that the program shares with the Windows world
// (archives, the log, INI files, formpilot's instruction and result files) hold code page 932
// bytes. Conversions go through glibc's iconv under the name "CP932", which carries Microsoft's
// mappings (～ U+FF5E <-> 0x8160 and friends) that plain Shift_JIS lacks.
//
// No conversion drops text silently: a character without a form in the target encoding is
// replaced in the output (so the text can still be shown or logged) and reported in the result.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Outcome of a conversion. `text` always holds a usable conversion; when `ok()` is false it holds
// replacement characters where the input could not be converted, and `firstFailure` is the byte
// offset in the input of the first such character.
struct TextConversion {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::string text;
    std::size_t firstFailure = npos;
    std::size_t failures = 0;

    bool ok() const { return failures == 0; }
};

// UTF-8 -> CP932. Characters without a CP932 form, and malformed UTF-8, become '?'.
TextConversion Utf8ToCp932(std::string_view utf8);

// CP932 -> UTF-8. Byte sequences that are not CP932 become U+FFFD.
TextConversion Cp932ToUtf8(std::string_view cp932);

// UTF-16LE bytes -> UTF-8. Unpaired surrogates become U+FFFD.
TextConversion Utf16LeToUtf8(std::string_view utf16le);

// Number of bytes the text takes in CP932 (a character without a CP932 form counts as the one
// byte of its replacement).
std::size_t Cp932ByteLength(std::string_view utf8);

// True for the bytes that begin a double-byte CP932 character.
constexpr bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The longest prefix of `cp932`, at most `limit` bytes, that does not end in the middle of a
// double-byte character.
std::size_t Cp932CutLength(std::string_view cp932, std::size_t limit);

// `cp932` cut to at most `limit` bytes at a character boundary.
std::string_view TruncateCp932(std::string_view cp932, std::size_t limit);

// The UTF-8 text cut so that its CP932 form takes at most `limit` bytes, at a character
// boundary.
std::string TruncateUtf8ToCp932Bytes(std::string_view utf8, std::size_t limit);
