// The profile functions on real files: defaults, sizes, numbers, bytes on disk, safe writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "support/FileSizeLimit.h"
#include "support/Profile.h"
#include "support/TempDirectory.h"
#include "support/TextEncoding.h"

namespace {

TEST(Profile, ReadsValuesWithinTheCallersSize) {
    CTempDirectory dir;
    const std::string ini = dir / "Foo.ini";
    // The file is CP932 with CRLF, and values come back as UTF-8; the section is written "[S]" but
    // looked up as "s", so names match without regard to case.
    WriteBytes(ini, Utf8ToCp932("[S]\r\nAscii=abcdef\r\nJapanese=あいう\r\n").text);

    struct Case {
        const char* key;
        std::size_t size;
        bool result;
        const char* value;
    };
    // Size counts a terminator and a value of exactly size - 1 bytes is still reported as not
    // fitting, though it is copied whole; for "あいう" sizes count CP932 bytes: six bytes with size 7
    // is copied whole, and size 6 leaves room for five, so only two characters fit.
    const Case cases[] = {
        {"Ascii", 100, true, "abcdef"},
        {"Ascii", 8, true, "abcdef"},   // six bytes, below size - 1
        {"Ascii", 7, false, "abcdef"},  // exactly size - 1 counts as not fitting
        {"Ascii", 4, false, "abc"},
        {"Japanese", 7, false, "あいう"},
        {"Japanese", 6, false, "あい"},  // never half a character
        {"Missing", 100, true, "default"},
        {"Missing", 5, false, "defa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.size));
        std::string value = "untouched";
        EXPECT_EQ(ProfileGetString(ini, "s", c.key, "default", value, c.size), c.result);
        EXPECT_EQ(value, c.value);
    }

    std::string value = "untouched";
    // A missing file gives the default and counts as success.
    EXPECT_TRUE(ProfileGetString(dir / "absent.ini", "S", "Ascii", "d", value, 10));
    EXPECT_EQ(value, "d");
    value = "untouched";
    // Size 1 leaves no room for any byte; this and the empty file, section and key names all fail
    // without writing the value.
    EXPECT_FALSE(ProfileGetString(ini, "S", "Ascii", "d", value, 1));
    EXPECT_FALSE(ProfileGetString("", "S", "Ascii", "d", value, 10));
    EXPECT_FALSE(ProfileGetString(ini, "", "Ascii", "d", value, 10));
    EXPECT_FALSE(ProfileGetString(ini, "S", "", "d", value, 10));
    EXPECT_EQ(value, "untouched");
}

TEST(Profile, ReadsIntegersWithBaseDetection) {
    CTempDirectory dir;
    const std::string ini = dir / "Foo.ini";
    WriteBytes(ini,
               "[N]\r\nhex=0x1F\r\noctal=010\r\nword=abc\r\nhuge=99999999999\r\nneg=-5\r\n"
               "max=2147483647\r\nover=2147483648\r\nmin=-2147483648\r\nempty=\r\n"
               "trail=12abc\r\nlong=" +
                   std::string(3000, '1') + "\r\n");
    struct Case {
        const char* key;
        bool result;
        int value;
    };
    // "0x" selects hex and a leading 0 octal; text, empty values, missing keys and numbers beyond
    // 32 bits give the default -7 with success, "12abc" reads its leading digits, and only the
    // 3,000-digit value fails, leaving the caller's 1234.
    const Case cases[] = {
        {"hex", true, 31},   {"octal", true, 8},       {"word", true, -7},
        {"huge", true, -7},  {"neg", true, -5},        {"max", true, 2147483647},
        {"over", true, -7},  {"min", true, INT32_MIN}, {"empty", true, -7},
        {"trail", true, 12}, {"missing", true, -7},    {"long", false, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        int value = 1234;
        EXPECT_EQ(ProfileGetInt(ini, "N", c.key, -7, value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

TEST(Profile, WritesCp932WithCrLfAndKeepsUnknownLines) {
    CTempDirectory dir;
    const std::string ini = dir / "Foo.ini";
    // LF line endings, a comment and an unknown line, none of which the writes may disturb.
    const std::string original =
        "; written by hand\n[MRU Section]\nCAD_FILE_00=/old.tam\nunknown line\n";
    WriteBytes(ini, original);

    EXPECT_TRUE(ProfilePutString(ini, "MRU Section", "CAD_FILE_00", "/家/新規建物.tam"));
    EXPECT_TRUE(ProfilePutFormat(ini, "MainFrame", "WP_showCmd", "%d", -1));
    // The changed value is replaced in place and existing lines keep LF, while the new section is
    // appended with CRLF.
    EXPECT_EQ(ReadBytes(ini), "; written by hand\n[MRU Section]\nCAD_FILE_00=" +
                                  Utf8ToCp932("/家/新規建物.tam").text +
                                  "\nunknown line\n[MainFrame]\r\nWP_showCmd=-1\r\n");

    std::string value;
    // Key lookup ignores case too.
    EXPECT_TRUE(ProfileGetString(ini, "mru section", "cad_file_00", "", value, 261));
    EXPECT_EQ(value, "/家/新規建物.tam");
    int number = 0;
    EXPECT_TRUE(ProfileGetInt(ini, "MainFrame", "WP_showCmd", 0, number));
    EXPECT_EQ(number, -1);
}

TEST(Profile, RefusedOrFailedWritesLeaveTheFileWhole) {
    CTempDirectory dir;
    const std::string ini = dir / "Foo.ini";
    const std::string original = "[S]\r\nK=1\r\n" + std::string(200, ';') + "\r\n";
    WriteBytes(ini, original);
    ::chmod(ini.c_str(), 0640);

    // Text without a CP932 form is refused rather than written as question marks.
    EXPECT_FALSE(ProfilePutString(ini, "S", "K", "emoji \xF0\x9F\x98\x80"));
    // A value holding a line break is refused.
    EXPECT_FALSE(ProfilePutString(ini, "S", "K", "line\r\nbreak"));
    {
        CFileSizeLimit limit(100);  // smaller than the file: the new copy cannot be written
        EXPECT_FALSE(ProfilePutString(ini, "S", "K", "2"));
    }
    // A file in a missing folder cannot be written.
    EXPECT_FALSE(ProfilePutString(dir / "no such folder/Foo.ini", "S", "K", "1"));
    EXPECT_EQ(ReadBytes(ini), original);
    // Every refused or failed write left the file byte for byte as it was, with no temporary file.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Foo.ini"});  // no temporary left behind

    EXPECT_TRUE(ProfilePutString(ini, "S", "K", "2"));
    struct stat info;
    ASSERT_EQ(::stat(ini.c_str(), &info), 0);
    // A successful rewrite keeps the file's permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(Profile, WritesThroughASymbolicLinkToItsTarget) {
    CTempDirectory dir;
    WriteBytes(dir / "real.ini", "[S]\r\nK=1\r\n");
    ASSERT_EQ(::symlink((dir / "real.ini").c_str(), (dir / "link.ini").c_str()), 0);
    EXPECT_TRUE(ProfilePutString(dir / "link.ini", "S", "K", "2"));
    struct stat info;
    ASSERT_EQ(::lstat((dir / "link.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // The link is still a link and its target holds the change.
    EXPECT_EQ(ReadBytes(dir / "real.ini"), "[S]\r\nK=2\r\n");
}

TEST(Profile, WritersAtTheSameTimeLoseNoChange) {
    CTempDirectory dir;
    const std::string ini = dir / "Foo.ini";
    // Two threads write 40 keys each into separate sections without checking results; every one of
    // the 80 keys must be read back afterwards, so no write may overwrite another's change.
    auto writeKeys = [&ini](const char* section) {
        for (int i = 0; i < 40; ++i)
            ProfilePutFormat(ini, section, "K" + std::to_string(i), "%d", i);
    };
    std::thread first(writeKeys, "First");
    std::thread second(writeKeys, "Second");
    first.join();
    second.join();
    for (const char* section : {"First", "Second"}) {
        for (int i = 0; i < 40; ++i) {
            int value = -1;
            EXPECT_TRUE(ProfileGetInt(ini, section, "K" + std::to_string(i), -1, value));
            EXPECT_EQ(value, i) << section << i;
        }
    }
}

}  // namespace
