// CP932 at the boundaries: Microsoft's mappings, nothing dropped silently, cuts at character
// boundaries.
#include <gtest/gtest.h>

#include "support/TextEncoding.h"

namespace {

struct MappingCase {
    const char* utf8;
    std::string cp932;
};

TEST(TextEncoding, Cp932MappingsRoundTrip) {
    // Each case must encode, decode and measure consistently.
    const MappingCase cases[] = {
        {"", ""},
        {"plain \\ ~ text", "plain \\ ~ text"},
        {"あ", "\x82\xA0"},
        {"～", "\x81\x60"},   // U+FF5E, where plain Shift_JIS has the wave dash
        {"＼", "\x81\x5F"},   // U+FF3C
        {"－", "\x81\x7C"},   // U+FF0D
        {"≒", "\x81\xE0"},   // the JIS code, not the NEC duplicate
        {"ⅰ", "\xFA\x40"},   // IBM extension
        {"ｱ", "\xB1"},       // half-width katakana is one byte
        {"\xEE\x80\x80", "\xF0\x40"},  // user-defined area
        {"壁・基礎", "\x95\xC7\x81\x45\x8A\xEE\x91\x62"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        TextConversion encoded = Utf8ToCp932(c.utf8);
        EXPECT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.text, c.cp932);
        TextConversion decoded = Cp932ToUtf8(c.cp932);
        EXPECT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.text, c.utf8);
        // The measured length must equal the encoded size without encoding.
        EXPECT_EQ(Cp932ByteLength(c.utf8), c.cp932.size());
    }
    // The NEC duplicate decodes to the same character.
    EXPECT_EQ(Cp932ToUtf8("\x87\x90").text, "≒");
}

struct FailureCase {
    const char* what;
    std::string input;
    std::string output;
    std::size_t firstFailure;
    std::size_t failures;
};

TEST(TextEncoding, UnconvertibleTextIsReportedAndReplaced) {
    // firstFailure is the byte offset in the input and each failure gives one '?': "あ" is three
    // UTF-8 bytes, so its cut-off follower fails at offset 3 and its two bytes count once.
    const FailureCase encode[] = {
        {"euro sign", "a€b", "a?b", 1, 1},
        {"emoji and euro", "x😀€", "x??", 1, 2},
        {"cut-off UTF-8", "あ\xE3\x81", "\x82\xA0?", 3, 1},
        {"stray continuation", "\x80" "a", "?a", 0, 1},
    };
    for (const auto& c : encode) {
        SCOPED_TRACE(c.what);
        TextConversion r = Utf8ToCp932(c.input);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.text, c.output);
        EXPECT_EQ(r.firstFailure, c.firstFailure);
        EXPECT_EQ(r.failures, c.failures);
    }
    // A lead byte before a space fails alone and the space is kept, while an unassigned trail is
    // taken with its lead, so both give one replacement.
    const FailureCase decode[] = {
        {"lone lead byte at the end", "a\x82", "a\xEF\xBF\xBD", 1, 1},
        {"lead byte before a space", "\x82 A", "\xEF\xBF\xBD A", 0, 1},
        {"lead byte with an unassigned trail", "\x82\x41", "\xEF\xBF\xBD", 0, 1},
        {"unassigned row", "\x85\x40z", "\xEF\xBF\xBDz", 0, 1},
        {"undefined single byte", "\xA0", "\xEF\xBF\xBD", 0, 1},
    };
    for (const auto& c : decode) {
        SCOPED_TRACE(c.what);
        TextConversion r = Cp932ToUtf8(c.input);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.text, c.output);
        EXPECT_EQ(r.firstFailure, c.firstFailure);
        EXPECT_EQ(r.failures, c.failures);
    }
}

TEST(TextEncoding, Utf16LittleEndian) {
    // A surrogate pair decodes to one character, a lone surrogate becomes a replacement, and an
    // odd byte count fails.
    TextConversion good = Utf16LeToUtf8(std::string("A\0\x42\x30\x3D\xD8\x00\xDE", 8));
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.text, "Aあ😀");
    TextConversion lone = Utf16LeToUtf8(std::string("\x00\xD8" "A\0", 4));
    EXPECT_FALSE(lone.ok());
    EXPECT_EQ(lone.text, "\xEF\xBF\xBD" "A");
    EXPECT_FALSE(Utf16LeToUtf8(std::string("A\0B", 3)).ok());
}

TEST(TextEncoding, CutsNeverSplitADoubleByteCharacter) {
    const std::string text = "ab\x82\xA0\xB1\x82\xA2";  // a b あ ｱ い
    // A limit that falls inside a double-byte character backs off to its start (3 gives 2, 6 gives
    // 5), while the one-byte katakana at offset 4 never forces a step back.
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 5}, {6, 5}, {7, 7}, {100, 7},
    };
    for (const auto& [limit, expected] : cases) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(Cp932CutLength(text, limit), expected);
        EXPECT_EQ(TruncateCp932(text, limit), text.substr(0, expected));
    }
    // A trail byte that looks like a lead byte must not shift the cut: 0x8E 0x81 is one character.
    EXPECT_EQ(Cp932CutLength("\x8E\x81\x82\xA0", 3), 2u);
}

TEST(TextEncoding, Utf8TextCutToACp932ByteBudget) {
    // The budget counts CP932 bytes of UTF-8 text: "あいう" needs six, so five keeps two characters,
    // "aｱい" is exactly four, and one byte cannot hold "あ".
    EXPECT_EQ(TruncateUtf8ToCp932Bytes("あいう", 5), "あい");
    EXPECT_EQ(TruncateUtf8ToCp932Bytes("aｱいx", 4), "aｱい");
    EXPECT_EQ(TruncateUtf8ToCp932Bytes("abc", 10), "abc");
    EXPECT_EQ(TruncateUtf8ToCp932Bytes("あ", 1), "");
}

}  // namespace
