// File-name and path checks, and the existence tests on a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/FilePath.h"
#include "support/FileSystem.h"
#include "support/TempDirectory.h"

namespace {

// Both "/" and "\" end the directory part. The title stops at the last dot and the extension
// starts at it, so ".hidden" is all extension and "house.v2.tam" keeps "house.v2" as its title.
// None of these paths has a drive.
TEST(FilePath, SplitsIntoDirectoryTitleAndExtension) {
    struct Case {
        const char* path;
        const char* directory;
        const char* title;
        const char* extension;
    };
    const Case cases[] = {
        {"/opt/tamsel/TamselCAD", "/opt/tamsel/", "TamselCAD", ""},
        {"/home/u/house.v2.tam", "/home/u/", "house.v2", ".tam"},
        {".\\HullPerformanceBook.xls", ".\\", "HullPerformanceBook", ".xls"},
        {"/dir/", "/dir/", "", ""},
        {".hidden", "", "", ".hidden"},
        {"plain", "", "plain", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CPathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, "");
        EXPECT_EQ(parts.directory, c.directory);
        EXPECT_EQ(parts.title, c.title);
        EXPECT_EQ(parts.extension, c.extension);
    }
}

// Device names are refused in any letter case, alone or with an extension ("com1", "LPT9.txt",
// "con.txt"), but "console" is taken. Names with a leading or trailing dot, separators, wildcards,
// ";" or control characters are refused. The "表" row shows that a CP932 trail byte equal to a
// backslash is not read as a separator.
TEST(FilePath, AcceptsOnlyBareFileNamesThePlatformTakes) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"report.xls", true}, {"x.y", true},        {"新規建物.tam", true},
        {"表.txt", true},  // CP932 form of 表 ends in a backslash byte
        {"com1", false},      {"LPT9.txt", false},  {"a.com1", false},
        {".hidden", false},   {"a?b", false},       {"dir/name.txt", false},
        {"dir\\name", false}, {"x.", false},        {"", false},
        {"a;b", false},       {"tab\there", false}, {"con.txt", false},
        {"console", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidFileName(c.name), c.valid) << c.name;
    }
}

// Normalization resolves "." and "..", turns backslashes into "/", and splits the result into
// directory and file. It fails on relative paths, doubled separators, climbing above the root, "+"
// in a directory, and characters without a CP932 form. A path of 260 characters is accepted and
// one of 261 is refused.
TEST(FilePath, NormalizesAbsolutePathsComponentByComponent) {
    struct Case {
        std::string path;
        bool ok;
        const char* full;
        const char* directory;
        const char* file;
    };
    const Case cases[] = {
        {"/a/./b/../c.txt", true, "/a/c.txt", "/a/", "c.txt"},
        {"/a\\b\\c.txt", true, "/a/b/c.txt", "/a/b/", "c.txt"},
        {"/", true, "/", "/", ""},
        {"/data/projects/", true, "/data/projects/", "/data/projects/", ""},
        {"/my dir/建物/x+y.tam", true, "/my dir/建物/x+y.tam", "/my dir/建物/", "x+y.tam"},
        {"/a/../../c.txt", false, "", "", ""},  // climbs above the root
        {"/a//b.txt", false, "", "", ""},       // two separators in a row
        {"a/b.txt", false, "", "", ""},         // relative
        {"/a+b/c.txt", false, "", "", ""},      // directories may not carry "+"
        {"/con/c.txt", false, "", "", ""},
        {"/a/b?.txt", false, "", "", ""},
        {"/a/\x01.txt", false, "", "", ""},
        {"/caf\xC3\xA9/x.txt", false, "", "", ""},  // é has no CP932 form
        {"", false, "", "", ""},
        {"/" + std::string(259, 'a'), true, nullptr, nullptr, nullptr},
        {"/" + std::string(260, 'a'), false, "", "", ""},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters so the long-path cases stay readable.
        SCOPED_TRACE(c.path.substr(0, 40));
        CNormalizedPath normalized;
        ASSERT_EQ(NormalizePath(c.path, normalized), c.ok);
        // A null expected path means only the success is checked, as for the 260-character case.
        if (!c.ok || c.full == nullptr)
            continue;
        EXPECT_EQ(normalized.full, c.full);
        EXPECT_EQ(normalized.drive, "");
        EXPECT_EQ(normalized.directory, c.directory);
        EXPECT_EQ(normalized.file, c.file);
    }
}

TEST(FileSystem, TellsDirectoriesFromFiles) {
    CTempDirectory dir;
    ::mkdir((dir / "sub").c_str(), 0755);
    WriteBytes(dir / "Book.XLS", "x");
    WriteBytes(dir / "notes.txt", "x");
    ::mkdir((dir / "folder.xls").c_str(), 0755);

    EXPECT_TRUE(DirectoryExists("/"));
    EXPECT_TRUE(DirectoryExists(dir.Path()));
    EXPECT_TRUE(DirectoryExists(dir / "sub/"));
    // A trailing backslash is accepted as well as a slash.
    EXPECT_TRUE(DirectoryExists(dir / "sub\\"));
    EXPECT_FALSE(DirectoryExists(dir / "notes.txt"));
    EXPECT_FALSE(DirectoryExists(dir / "missing"));
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_FALSE(DriveExists("C:"));

    std::string found;
    EXPECT_TRUE(FileExists(dir / "notes.txt", &found));
    EXPECT_EQ(found, dir / "notes.txt");
    // Letters match without regard to case; the name comes back as stored.
    EXPECT_TRUE(FileExists(dir / "*.xls", &found));
    EXPECT_EQ(found, dir / "Book.XLS");
    EXPECT_TRUE(FileExists(dir / "book.xls", &found));
    EXPECT_EQ(found, dir / "Book.XLS");
    EXPECT_TRUE(FileExists(dir / "n?tes.*", &found));
    EXPECT_EQ(found, dir / "notes.txt");
    // A directory is not a file, even when its name matches.
    EXPECT_FALSE(FileExists(dir / "folder.xls"));
    EXPECT_FALSE(FileExists(dir / "sub"));
    EXPECT_FALSE(FileExists(dir / "*.doc"));
    EXPECT_FALSE(FileExists(dir / "missing.txt"));
}

}  // namespace
