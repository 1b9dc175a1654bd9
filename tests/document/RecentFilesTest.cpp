// Most-recently-used lists in the settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "document/RecentFiles.h"
#include "support/IniFile.h"
#include "support/Profile.h"
#include "support/TempDirectory.h"

namespace {

// Reads keys such as CAD_FILE_00 to CAD_FILE_99 from "MRU Section" in order; the "\x01" default
// marks a key that is absent, so an entry stored with an empty value still counts.
std::vector<std::string> ListEntries(const std::string& ini, const std::string& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < 100; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%s_%02d", list.c_str(), i);
        std::string value;
        ProfileGetString(ini, "MRU Section", key, "\x01", value, 521);
        if (value != "\x01")
            entries.push_back(value);
    }
    return entries;
}

// The stored A.tam matches the new /p/a.TAM ignoring case and is dropped, and B.TAM repeats b.tam,
// so only b.tam stays behind the new entry. The empty slot and the gap up to _05 are gone, while
// other sections and the HPB_FILE list are left alone.
TEST(RecentFiles, NewestFirstWithoutRepeatsIgnoringCase) {
    CTempDirectory dir;
    const std::string ini = dir / "TamselCAD.ini";
    std::ofstream(ini) << "[Other]\r\nKeep=1\r\n[MRU Section]\r\nCAD_FILE_00=/p/A.tam\r\n"
                          "CAD_FILE_01=\r\nCAD_FILE_02=/p/b.tam\r\nCAD_FILE_05=/p/B.TAM\r\n"
                          "HPB_FILE_00=/books/x.xls\r\n";
    EXPECT_TRUE(AddRecentFileEntry(ini, "CAD_FILE", "/p/a.TAM"));
    EXPECT_EQ(ListEntries(ini, "CAD_FILE"), (std::vector<std::string>{"/p/a.TAM", "/p/b.tam"}));
    EXPECT_EQ(GetRecentFileEntry(ini, "CAD_FILE"), "/p/a.TAM");
    EXPECT_EQ(GetRecentFileEntry(ini, "HPB_FILE"), "/books/x.xls");
    std::string kept;
    ProfileGetString(ini, "Other", "Keep", "", kept, 16);
    EXPECT_EQ(kept, "1");
}

// 105 additions keep 100 entries, newest first: 104 down to 5, with 0 to 4 pushed off the end.
TEST(RecentFiles, ListsStopAtNinetyNineAndSkipUnusableEntries) {
    CTempDirectory dir;
    const std::string ini = dir / "TamselCAD.ini";
    for (int i = 0; i < 105; ++i)
        ASSERT_TRUE(AddRecentFileEntry(ini, "CAD_FILE", "/p/" + std::to_string(i) + ".tam"));
    std::vector<std::string> entries = ListEntries(ini, "CAD_FILE");
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.front(), "/p/104.tam");
    EXPECT_EQ(entries.back(), "/p/5.tam");

    // Too long, empty or nameless: ignored, the list stays as it was.
    AddRecentFileEntry(ini, "CAD_FILE", "/" + std::string(260, 'x'));
    AddRecentFileEntry(ini, "CAD_FILE", "");
    // A list name of 101 characters, which the add is expected to ignore.
    AddRecentFileEntry(ini, std::string(101, 'L'), "/p/x.tam");
    EXPECT_EQ(ListEntries(ini, "CAD_FILE"), entries);
    EXPECT_EQ(GetRecentFileEntry(ini, ""), "");

    // A first entry that is too long is passed over when reading.
    ASSERT_TRUE(ProfilePutString(ini, "MRU Section", "CAD_FILE_00", std::string(261, 'y')));
    // The 261-character entry in slot _00 is skipped, so the next entry, /p/103.tam, is returned.
    EXPECT_EQ(GetRecentFileEntry(ini, "CAD_FILE"), "/p/103.tam");
    // A settings file that does not exist yields an empty result.
    EXPECT_EQ(GetRecentFileEntry(dir / "missing.ini", "CAD_FILE"), "");
}

}  // namespace
