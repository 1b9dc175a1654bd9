// The settings-file engine: how values are found, and that a change touches only its own line.
#include <gtest/gtest.h>

#include <optional>

#include "support/IniFile.h"
#include "support/TextEncoding.h"

namespace {

std::string Cp932(const char* utf8) {
    return Utf8ToCp932(utf8).text;
}

TEST(IniFile, FindsValuesTheWayTheWindowsProgramDid) {
    const std::string file =
        "; settings\r\n"
        "orphan=before any section\r\n"
        "[File Section]\r\n"
        "  HullPerformanceBook =  .\\HullPerformanceBook.xls  \r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Single='x'\r\n"
        "Twice=\"\"inner\"\"\r\n"
        "Unmatched=\"open\r\n"
        ";Commented=1\r\n"
        "Empty=\r\n"
        "[Debug Section]\n"  // a lone LF ends a line as well
        "Enable Polygon Edit=1\r\n"
        "[file section]\r\n"
        "Later=second block\r\n" +
        Cp932("[ゾーン]\r\n") +  // the CP932 form of ゾ ends in "]"
        Cp932("名前=値\r\n") + Cp932("[ア]\r\nk=katakana a\r\n");
    CIniFile ini(file);

    struct Case {
        std::string section;
        std::string key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"File Section", "HullPerformanceBook", ".\\HullPerformanceBook.xls"},
        {"FILE SECTION", "hullperformancebook", ".\\HullPerformanceBook.xls"},
        {"File Section", "Quoted", "  spaced  "},
        {"File Section", "Single", "x"},
        {"File Section", "Twice", "\"inner\""},
        {"File Section", "Unmatched", "\"open"},
        {"File Section", "Empty", ""},
        {"File Section", ";Commented", std::nullopt},
        {"File Section", "Enable Polygon Edit", std::nullopt},
        {"Debug Section", "enable polygon edit", "1"},
        {"File Section", "Later", "second block"},
        {"File Section", "orphan", std::nullopt},
        {Cp932("ゾーン"), Cp932("名前"), Cp932("値")},
        {Cp932("ア"), "k", "katakana a"},
        // ア is 83 41 and ヂ 83 61: their second bytes differ only in "case".
        {Cp932("ヂ"), "k", std::nullopt},
        {"Missing", "k", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section + " / " + c.key);
        EXPECT_EQ(ini.GetValue(c.section, c.key), c.value);
    }
    EXPECT_EQ(ini.Bytes(), file);  // reading changes nothing
}

TEST(IniFile, WritesReplaceInPlaceOrAppendAndKeepEveryOtherLine) {
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    const Case cases[] = {
        {"empty file", "", "MainFrame", "WP_flags", "0", "[MainFrame]\r\nWP_flags=0\r\n"},
        {"replace keeps neighbours and their line ends", "; c\n[S]\nA = 1 \nB=2\n[T]\nA=3\n", "s",
         "a", "9", "; c\n[S]\na=9\nB=2\n[T]\nA=3\n"},
        {"append after the section's last key", "[S]\r\nA=1\r\n\r\n; end of S\r\n[T]\r\nX=1\r\n",
         "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n\r\n; end of S\r\n[T]\r\nX=1\r\n"},
        {"append to a section without keys", "[S]\r\n[T]\r\n", "S", "K", "v",
         "[S]\r\nK=v\r\n[T]\r\n"},
        {"new section after an unterminated last line", "[S]\r\nA=1", "T", "K", "v",
         "[S]\r\nA=1\r\n[T]\r\nK=v\r\n"},
        {"replace an unterminated last line", "[S]\r\nA=1", "S", "A", "2", "[S]\r\nA=2\r\n"},
        {"a key of a repeated section is replaced where it is",
         "[S]\r\nA=1\r\n[T]\r\n[S]\r\nB=1\r\n", "S", "B", "2",
         "[S]\r\nA=1\r\n[T]\r\n[S]\r\nB=2\r\n"},
        {"new key goes to the first of repeated sections", "[S]\r\nA=1\r\n[S]\r\nB=1\r\n", "S", "C",
         "3", "[S]\r\nA=1\r\nC=3\r\n[S]\r\nB=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIniFile ini(c.before);
        EXPECT_TRUE(ini.SetValue(c.section, c.key, c.value));
        EXPECT_EQ(ini.Bytes(), c.after);
        EXPECT_EQ(CIniFile(ini.Bytes()).GetValue(c.section, c.key), c.value);
    }
}

// Cases the settings-file fuzzer found: a name with blanks around it was written and then never
// found again (the file's names lose their blanks, the caller's did not), a value with blanks at
// its ends or in quotes read back changed. Each now reads back as set. (A name ending in half a
// double-byte character, which swallows the "=" after it, is refused below.)
TEST(IniFile, WhatIsSetReadsBackAsSet) {
    struct Case {
        const char* name;
        std::string before;
        std::string section;
        std::string key;
        std::string value;
        std::string after;
    };
    const Case cases[] = {
        {"the fuzzer's file: a section without its bracket, names with blanks",
         "[MRUServiceRootxl\xd0\xd0=r; \r\nServiceRootxl\xd0\xd0=http://2\xd0\xd0\xd0"
         "54\xd0",
         "MRUServiceRootxl\xd0\xd0=r; ", "ServiceRootxl\xd0\xd0", "v",
         "[MRUServiceRootxl\xd0\xd0=r; \r\nServiceRootxl\xd0\xd0=v\r\n"},
        {"names with blanks around them", "[S]\r\nK=1\r\n", " S\t", "\tK ", "2", "[S]\r\nK=2\r\n"},
        {"a new section and key without their blanks", "", " T ", " K ", "v", "[T]\r\nK=v\r\n"},
        {"a value with blanks at its ends", "", "S", "K", " v ", "[S]\r\nK=\" v \"\r\n"},
        {"a value in quotes", "", "S", "K", "'q'", "[S]\r\nK=\"'q'\"\r\n"},
        {"a value of two quotes", "", "S", "K", "\"\"", "[S]\r\nK=\"\"\"\"\r\n"},
        {"a value with a quote at one end only", "", "S", "K", "\"open", "[S]\r\nK=\"open\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIniFile ini(c.before);
        ASSERT_TRUE(ini.SetValue(c.section, c.key, c.value));
        EXPECT_EQ(ini.Bytes(), c.after);
        EXPECT_EQ(ini.GetValue(c.section, c.key), c.value);
        EXPECT_EQ(CIniFile(ini.Bytes()).GetValue(c.section, c.key), c.value);
        EXPECT_TRUE(ini.RemoveKey(c.section, c.key));
        EXPECT_EQ(ini.GetValue(c.section, c.key), std::nullopt);
    }
    // A name in the file that ends in half a double-byte character still matches itself.
    EXPECT_EQ(CIniFile("[S\x83\r\nk=v\r\n").GetValue("S\x83", "k"), "v");
}

TEST(IniFile, RefusesNamesAndValuesThatWouldNotReadBack) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"S", "K", "two\r\nlines"}, {"S", "K", "injected\n[Other]"},
        {"S", "a=b", "v"},          {"S", "", "v"},
        {"S", "  ", "v"},           {"", "K", "v"},
        {"S]", "K", "v"},           {"S", "[K]", "v"},
        {"S", ";K", "v"},           {"S\n", "K", "v"},
        {"S", "K\x83", "v"},        {"S\x83", "K", "v"},
    };
    const std::string before = "[S]\r\nK=1\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
        CIniFile ini(before);
        EXPECT_FALSE(ini.SetValue(c.section, c.key, c.value));
        EXPECT_EQ(ini.Bytes(), before);
    }
}

}  // namespace
