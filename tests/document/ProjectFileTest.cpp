// The project file: its bytes, the older layouts, damaged files, and opening and saving around
// the workbook.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "document/DocumentTestSupport.h"
#include "document/ProjectRecords.h"
#include "document/RecentFiles.h"
#include "framework/Archive.h"
#include "framework/ArchiveTestSupport.h"
#include "framework/ScriptedUiServices.h"
#include "geometry/3DLineEx.h"
#include "support/FileSizeLimit.h"
#include "support/TempDirectory.h"

namespace {

// Returns the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed before the call returns.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Permission bits of the file, together with the set-id and sticky bits; 0 when stat fails, for
// example for a missing file.
unsigned FileMode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

// Length byte 13, the 13 characters of the class name, then a four-byte schema: 1 + 13 + 4 = 18
// header bytes.
TEST(ProjectFile, StartsWithTheClassNameAndSchemaFive) {
    CTamselCadDoc doc;
    const std::string bytes = WriteToBytes(doc);
    EXPECT_EQ(Hex(bytes.substr(0, 18)), Hex(ArStr("CTamselCadDoc") + ArU32(5)));
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 13);
}

// Reading the file back and writing it again gives the same bytes, even with a file name outside
// ASCII and a reserved field that holds a zero byte.
TEST(ProjectFile, ARoundTripKeepsEveryByte) {
    CTempDirectory dir;
    CRecordedReports reports;
    CTamselCadDoc doc;
    FillProject(doc);
    const std::string path = dir / "家.tam";
    ASSERT_TRUE(doc.WriteProjectFile(path));
    const std::string written = ReadFile(path);

    CTamselCadDoc read;
    ASSERT_TRUE(read.ReadProjectFile(path));
    EXPECT_EQ(read.m_strText, doc.m_strText);
    EXPECT_EQ(read.m_levels[1]->m_strName, "２階・小屋裏");
    EXPECT_EQ(read.m_levels[0]->m_elements[0]->m_strReserved, std::string("\x81\xFF\x00z", 4));
    EXPECT_EQ(read.m_nUnitMode, 0);
    ASSERT_TRUE(read.WriteProjectFile(dir / "copy.tam"));
    EXPECT_EQ(Hex(ReadFile(dir / "copy.tam")), Hex(written));
    EXPECT_TRUE(reports.Messages().empty());
}

// A volume written as 64.8 comes back as 0.0, so a stored volume never reaches the model.
TEST(ProjectFile, StoredVolumesAreRecomputedNotRead) {
    CTempDirectory dir;
    CTamselCadDoc doc;
    FillProject(doc);
    doc.m_levels[0]->m_elements[0]->m_dVolume = 64.8;
    ASSERT_TRUE(doc.WriteProjectFile(dir / "v.tam"));
    CTamselCadDoc read;
    ASSERT_TRUE(read.ReadProjectFile(dir / "v.tam"));
    EXPECT_EQ(read.m_levels[0]->m_elements[0]->m_dVolume, 0.0);
}

// A schema 1 record holds only the note text, a level count and the levels; every later field
// takes its reset value.
TEST(ProjectFile, ASchemaOneFileHasTheResetValues) {
    CLevelCollection level;
    level.m_dHeight = 3.0;
    level.m_strName = "平屋";
    const std::string bytes =
        ArStr("CTamselCadDoc") + ArU32(1) + ArStr("メモ") + ArU16(1) + LevelObject(level);
    CTempDirectory dir;
    WriteFile(dir / "old.tam", bytes);

    CTamselCadDoc doc;
    FillProject(doc);  // whatever was there before goes
    ASSERT_TRUE(doc.ReadProjectFile(dir / "old.tam"));
    EXPECT_EQ(doc.m_strText, "メモ");
    ASSERT_EQ(doc.GetLevelCount(), 1);
    EXPECT_EQ(doc.m_levels[0]->m_strName, "平屋");
    EXPECT_TRUE(doc.m_kindDefaults.empty());
    EXPECT_EQ(doc.m_dNorthAngle, 0.0);
    CGrid reset;
    reset.Reset();
    EXPECT_EQ(doc.m_grid.m_pitch.cx, reset.m_pitch.cx);
    EXPECT_EQ(doc.m_grid.m_nStyle, reset.m_nStyle);
    EXPECT_EQ(doc.m_planScale, 100.0);
    EXPECT_EQ(doc.m_sectionScale, 100.0);
    // Scales of 100 and unit mode -3 are the values left when the file does not carry them.
    EXPECT_EQ(doc.m_nUnitMode, -3);
}

// For each schema from 1 to 5, a record in that layout is read into a filled document. Written
// back as schema 5, it must equal a project that keeps only that schema's fields.
TEST(ProjectFile, EverySchemaReadsItsFieldsAndIsWrittenBackAsSchemaFive) {
    CTamselCadDoc stored;
    FillProject(stored);
    // The schema 5 record must equal what the document itself writes; the comparisons below rest
    // on that.
    ASSERT_EQ(Hex(WriteToBytes(stored)), Hex(ProjectRecordOfSchema(stored, 5)));
    CTempDirectory dir;
    for (std::uint32_t schema = 1; schema <= 5; ++schema) {
        SCOPED_TRACE(schema);
        WriteFile(dir / "old.tam", ProjectRecordOfSchema(stored, schema));
        CRecordedReports reports;
        CTamselCadDoc read;
        FillProject(read);  // nothing of the project open before may stay
        ASSERT_TRUE(read.ReadProjectFile(dir / "old.tam"));
        EXPECT_TRUE(reports.Messages().empty());

        CTamselCadDoc expected;
        FillProject(expected);
        KeepOnlyFieldsOf(expected, schema);
        // Every field, present or reset, compared through the current layout.
        EXPECT_EQ(Hex(WriteToBytes(read)), Hex(ProjectRecordOfSchema(expected, 5)));
        EXPECT_EQ(read.m_levels[1]->m_strName, "２階・小屋裏");
        // Kind defaults are read only from schema 2 on.
        EXPECT_EQ(read.m_kindDefaults.size(), schema >= 2 ? 1u : 0u);
    }
}

// The stored level numbers 7 and 3 and the element's level 9 are ignored: levels are numbered 0
// and 1 in file order, and their elements take that number.
TEST(ProjectFile, LevelsAreNumberedInFileOrder) {
    CTamselCadDoc doc;
    FillProject(doc);
    doc.m_levels[0]->m_nNumber = 7;
    doc.m_levels[1]->m_nNumber = 3;
    doc.m_levels[1]->m_elements[0]->m_nLevel = 9;
    const std::string bytes = WriteToBytes(doc);
    CTempDirectory dir;
    WriteFile(dir / "n.tam", bytes);
    CTamselCadDoc read;
    ASSERT_TRUE(read.ReadProjectFile(dir / "n.tam"));
    for (int i = 0; i < read.GetLevelCount(); ++i) {
        EXPECT_EQ(read.m_levels[i]->m_nNumber, i);
        for (const auto& element : read.m_levels[i]->m_elements)
            EXPECT_EQ(element->m_nLevel, i);
    }
}

// The extension is matched regardless of case; a wrong extension fails before the file is opened,
// yet the open project is still reset.
TEST(ProjectFile, TheExtensionDecidesBeforeTheFileIsTouched) {
    CTempDirectory dir;
    CTamselCadDoc doc;
    FillProject(doc);
    ASSERT_TRUE(doc.WriteProjectFile(dir / "UPPER.TAM"));
    {
        CRecordedReports reports;
        CTamselCadDoc read;
        EXPECT_TRUE(read.ReadProjectFile(dir / "UPPER.TAM"));
        EXPECT_EQ(read.GetLevelCount(), 2);
    }
    std::filesystem::copy_file(dir / "UPPER.TAM", dir / "house.txt");
    CRecordedReports reports;
    EXPECT_FALSE(doc.ReadProjectFile(dir / "house.txt"));
    EXPECT_EQ(reports.Messages(),
              std::vector<std::string>{"拡張子\".txt\"のファイルを開くことはできません。"});
    EXPECT_EQ(doc.GetLevelCount(), 0);  // the project that was open is gone
    EXPECT_TRUE(doc.IsModified());

    // A missing file is reported by its name alone, not its full path.
    EXPECT_FALSE(doc.ReadProjectFile(dir / "missing.tam"));
    EXPECT_EQ(reports.Messages().back(), "\"missing.tam\"をオープンできません");

    // Saving under a refused extension creates no file at all.
    EXPECT_FALSE(doc.WriteProjectFile(dir / "out.bak"));
    EXPECT_EQ(reports.Messages().back(), "拡張子\".bak\"のファイルを保存することはできません。");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bak"));
}

TEST(ProjectFile, DamagedFilesFailAndLeaveTheDocumentReset) {
    CTamselCadDoc source;
    FillProject(source);
    const std::string good = WriteToBytes(source);
    // Everything after the 18-byte header, put back behind altered headers below.
    const std::string afterHeader = good.substr(18);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases cut the file at several points, change the class name, use schemas 0 and 6 outside
    // 1 to 5, give a level count far beyond the bytes left, and put a record other than a level
    // where a level must stand.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated in the header", good.substr(0, 10)},
        {"truncated in the levels", good.substr(0, good.size() / 2)},
        {"truncated by one byte", good.substr(0, good.size() - 1)},
        {"wrong class", ArStr("CTamselCadDox") + ArU32(5) + afterHeader},
        {"schema 0", ArStr("CTamselCadDoc") + ArU32(0) + afterHeader},
        {"schema 6", ArStr("CTamselCadDoc") + ArU32(6) + afterHeader},
        {"huge level count",
         ArStr("CTamselCadDoc") + ArU32(1) + ArStr("") + ArU16(0xFFFF) + ArU32(0x7FFFFFFF)},
        {"object reference where a level belongs",
         ArStr("CTamselCadDoc") + ArU32(1) + ArStr("") + ArU16(1) + ArU16(5)},
        {"null level", ArStr("CTamselCadDoc") + ArU32(1) + ArStr("") + ArU16(1) + ArU16(0)},
    };
    CTempDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir / "bad.tam", c.bytes);
        CRecordedReports reports;
        CTamselCadDoc doc;
        // The document is filled first, so the test can see that a failed read clears it.
        FillProject(doc);
        EXPECT_FALSE(doc.ReadProjectFile(dir / "bad.tam"));
        // An element that breaks reports its own part before the open reports the failure.
        ASSERT_GE(reports.Messages().size(), 1u);
        // Whatever was reported before, the last report names the file.
        EXPECT_NE(reports.Messages().back().find("bad.tam"), std::string::npos);
        EXPECT_EQ(doc.GetLevelCount(), 0);
        EXPECT_TRUE(doc.m_strText.empty());
        EXPECT_TRUE(doc.m_kindDefaults.empty());
    }
}

TEST(ProjectFile, AFailedWriteKeepsThePreviousFile) {
    CTempDirectory dir;
    CTamselCadDoc doc;
    FillProject(doc);
    const std::string path = dir / "keep.tam";
    ASSERT_TRUE(doc.WriteProjectFile(path));
    // Mode 0640, so the checks below can see whether the replacement keeps it.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string before = ReadFile(path);
    // After a failed save, the previous file's bytes, the directory's single entry and the file's
    // mode must all be unchanged.
    auto expectPreviousFileAlone = [&] {
        EXPECT_TRUE(ReadFile(path) == before) << "the previous project file changed";
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"keep.tam"});  // no temporary left
        EXPECT_EQ(FileMode(path), 0640u);
    };

    // The disk fills up while the new project is being written: the file that gets cut short
    // must not be the project's.
    doc.m_levels[1]->m_strName = "屋根裏";
    CRecordedReports reports;
    {
        // Files written inside this scope are limited to 100 bytes, fewer than this record needs.
        CFileSizeLimit limit(100);
        ASSERT_GT(WriteToBytes(doc).size(), 100u);
        EXPECT_FALSE(doc.WriteProjectFile(path));
    }
    // Exactly one report, and it names the project file.
    ASSERT_EQ(reports.Messages().size(), 1u);
    EXPECT_NE(reports.Messages()[0].find("keep.tam"), std::string::npos);
    expectPreviousFileAlone();

    // A text that the file's code page cannot hold stops the record before the file is touched.
    doc.m_levels[1]->m_strName = "屋根裏😀";
    EXPECT_FALSE(doc.WriteProjectFile(path));
    EXPECT_EQ(reports.Messages().size(), 2u);
    expectPreviousFileAlone();

    // With room on the disk the same save goes through, and the file keeps its mode.
    doc.m_levels[1]->m_strName = "屋根裏";
    ASSERT_TRUE(doc.WriteProjectFile(path));
    // The saved file holds exactly the bytes the document writes.
    EXPECT_EQ(ReadFile(path), WriteToBytes(doc));
    EXPECT_EQ(FileMode(path), 0640u);

    // A folder cannot be replaced by a project.
    std::filesystem::create_directory(dir / "folder.tam");
    EXPECT_FALSE(doc.WriteProjectFile(dir / "folder.tam"));
    EXPECT_NE(reports.Messages().back().find("folder.tam"), std::string::npos);
}

// Opening and saving with the workbook.
class ProjectOpenSave : public testing::Test {
protected:
    CTempDirectory m_dir;
    CScopedModuleFiles m_module{m_dir.Path()};
    CFakeWorkbookLink m_link;
    CRecordedReports m_reports;

    // Writes a filled project to house.tam in the fixture's directory and returns its path.
    std::string SavedProject() {
        CTamselCadDoc doc;
        FillProject(doc);
        const std::string path = m_dir / "house.tam";
        EXPECT_TRUE(doc.WriteProjectFile(path));
        return path;
    }
};

TEST_F(ProjectOpenSave, OpeningReadsTheWorkbookChosenFromTheProjectsFolder) {
    const std::string path = SavedProject();
    CTamselCadDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_FALSE(doc.IsModified());
    // The chooser starts from the project's own path.
    EXPECT_EQ(m_link.m_chooseStarts, std::vector<std::string>{path});
    EXPECT_EQ(doc.m_strWorkbookPath, m_link.m_strChoice);
    EXPECT_EQ(doc.m_thermalSpecs.size(), 1u);
    EXPECT_EQ(GetRecentFileEntry(m_module.Info().moduleProfile, "CAD_FILE"), path);
    EXPECT_NE(doc.m_dPrintScale, CTamselCadDoc::kDefaultPrintScale);  // laid out
    EXPECT_TRUE(m_reports.Messages().empty());
}

TEST_F(ProjectOpenSave, ACancelledChooserFailsQuietlyAndAFailedImportSaysSo) {
    const std::string path = SavedProject();
    CTamselCadDoc doc;
    // With the choice emptied, the chooser returns nothing, as when it is cancelled.
    m_link.m_strChoice.clear();
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_TRUE(m_reports.Messages().empty());
    // New asks for a workbook too, and fails the same way.
    EXPECT_FALSE(doc.OnNewDocument());

    m_link.m_strChoice = "/books/B.xls";
    m_link.m_bImportSucceeds = false;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(m_reports.Messages(),
              std::vector<std::string>{"\"/books/B.xls\"をロード出来ませんでした。"});
}

TEST_F(ProjectOpenSave, ANewProjectHasThreeLevelsAndItsWorkbook) {
    CTamselCadDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Three levels, numbered 0 to 2, each 1.0 high, with no floor area.
    ASSERT_EQ(doc.GetLevelCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.m_levels[i]->m_nNumber, i);
        EXPECT_EQ(doc.m_levels[i]->m_dHeight, 1.0);
        EXPECT_EQ(doc.m_levels[i]->m_bFloorArea, 0);
    }
    // On New the chooser starts from an empty path.
    EXPECT_EQ(m_link.m_chooseStarts, std::vector<std::string>{""});
    EXPECT_EQ(doc.m_planScale, 100.0);
    EXPECT_EQ(doc.m_nUnitMode, -3);
    EXPECT_EQ(doc.m_nPaperSize, 8);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_paletteAndColorRefs.GetPalette().GetEntries().size(), 256u);
}

TEST_F(ProjectOpenSave, AFailedExportKeepsTheProjectMarkedAsChanged) {
    const std::string path = SavedProject();
    CTamselCadDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.m_levels[0]->m_strName = "一階";
    doc.SetModifiedFlag(true);
    m_link.m_bExportSucceeds = false;
    // The project file is written but the export fails, so the save reports failure.
    EXPECT_FALSE(doc.OnSaveDocument(path));
    // Written, but the workbook lacks the new quantities: closing must still ask.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(ReadFile(path).find("\x88\xea\x8a\x4b"), std::string::npos);  // "一階" in CP932
    // The message names the workbook that was used.
    EXPECT_EQ(m_reports.Messages(),
              std::vector<std::string>{"\"" + m_link.m_strChoice + "\"をセーブ出来ませんでした。"});

    m_link.m_bExportSucceeds = true;
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    // Two exports: the failed one and this one.
    EXPECT_EQ(m_link.m_nExports, 2);
}

TEST_F(ProjectOpenSave, AFileThatCannotBeWrittenKeepsTheModifiedFlag) {
    const std::string path = SavedProject();
    CTamselCadDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetModifiedFlag(true);
    // The folder does not exist, so the file cannot be created.
    const std::string target = m_dir / "no-such-folder/house.tam";
    EXPECT_FALSE(doc.OnSaveDocument(target));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(m_reports.Messages().size(), 1u);
    EXPECT_NE(m_reports.Messages()[0].find(target), std::string::npos);
    EXPECT_EQ(m_link.m_nExports, 0);  // nothing written, nothing exported
}

// A project whose workbook chooser was cancelled (here on New) has no workbook: its save writes
// the project, then says so and offers the chooser, starting from the project just written.
TEST_F(ProjectOpenSave, ASaveWithoutAWorkbookOffersTheChooser) {
    // The question asked when a project that has no workbook is saved.
    const std::string kQuestion = "外皮性能計算シートが選択されていません。\r\n今選択しますか？";
    struct Case {
        const char* name;
        MessageBoxResult answer;
        std::string choice;  // empty: the chooser is cancelled
        bool importSucceeds;
        bool saved;
        std::vector<std::string> reports;
    } const cases[] = {
        {"declined", MessageBoxResult::no, "/books/B.xls", true, false, {}},
        {"chooser cancelled", MessageBoxResult::yes, "", true, false, {}},
        {"chosen", MessageBoxResult::yes, "/books/B.xls", true, true, {}},
        {"import failed",
         MessageBoxResult::yes,
         "/books/B.xls",
         false,
         false,
         {"\"/books/B.xls\"をロード出来ませんでした。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedUiServices ui;
        CScopedUiServices scope(ui);
        CRecordedReports reports;
        CTamselCadDoc doc;
        // Clears the link's choice and records, so the New below is cancelled and only this case's
        // calls are counted.
        m_link.m_strChoice.clear();
        m_link.m_chooseStarts.clear();
        m_link.m_nExports = 0;
        // With the chooser cancelled, New returns false, yet the document keeps its three levels
        // and has no workbook.
        ASSERT_FALSE(doc.OnNewDocument());
        ASSERT_EQ(doc.GetLevelCount(), 3);
        ASSERT_EQ(doc.m_strWorkbookPath, "");
        doc.m_levels[0]->m_strName = "一階";
        doc.SetModifiedFlag(true);

        m_link.m_strChoice = c.choice;
        m_link.m_bImportSucceeds = c.importSucceeds;
        ui.AnswerMessageBox(c.answer);
        const std::string path = m_dir / "new.tam";
        // Saved only when the answer is yes, a workbook is chosen and its import succeeds.
        EXPECT_EQ(doc.OnSaveDocument(path), c.saved);

        // The project file is written whatever the answer.
        EXPECT_NE(ReadFile(path).find("\x88\xea\x8a\x4b"), std::string::npos);
        ASSERT_EQ(ui.MessageBoxes().size(), 1u);
        const CMessageBoxRequest& box = ui.MessageBoxes()[0].request;
        EXPECT_EQ(box.text, kQuestion);
        EXPECT_EQ(box.caption, "建物設計ファイルの保存");
        EXPECT_EQ(box.buttons, MessageBoxButtons::yesNo);
        EXPECT_EQ(box.icon, MessageBoxIcon::question);
        // On yes the chooser opens a second time, starting from the path just written; on no, only
        // the call from New is recorded.
        const std::vector<std::string> starts =
            c.answer == MessageBoxResult::yes ? std::vector<std::string>{"", path}
                                              : std::vector<std::string>{""};
        EXPECT_EQ(m_link.m_chooseStarts, starts);
        // The workbook is exported only in the saved case.
        EXPECT_EQ(m_link.m_nExports, c.saved ? 1 : 0);
        EXPECT_EQ(doc.IsModified(), !c.saved);
        EXPECT_EQ(reports.Messages(), c.reports);
        if (c.saved) {
            EXPECT_EQ(doc.m_strWorkbookPath, c.choice);
            EXPECT_EQ(doc.m_thermalSpecs.size(), 1u);
            // With its workbook chosen, the project saves without asking again.
            doc.SetModifiedFlag(true);
            EXPECT_TRUE(doc.OnSaveDocument(path));
            // Still one message box, since no question is asked the second time, and a second
            // export.
            EXPECT_EQ(ui.MessageBoxes().size(), 1u);
            EXPECT_EQ(m_link.m_nExports, 2);
        }
    }
}

}  // namespace
