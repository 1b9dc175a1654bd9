// Where the workbook chooser starts, what it asks with, and what it gives back.
#include <gtest/gtest.h>

#include "WorkbookTestSupport.h"
#include "framework/ScriptedUiServices.h"
#include "support/TempDirectory.h"
#include "workbook/WorkbookChooser.h"

namespace {

class WorkbookChooserTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }

    // Makes the files and folders named (folders end with "/") under the scratch folder.
    void Make(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            std::filesystem::path path = m_folder / name;
            std::filesystem::create_directories(name.back() == '/' ? path : path.parent_path());
            if (name.back() != '/')
                WriteBytes(path, "x");
        }
    }

    // The path the chooser proposes for `start` ("" when it proposes nothing).
    std::string StartFor(const std::string& start) {
        CScriptedUiServices ui;
        CScopedUiServices scope(ui);
        ui.CancelFileDialog();
        std::string chosen = "unchanged";
        EXPECT_FALSE(ChooseWorkbook(start, m_host, chosen));
        EXPECT_EQ(chosen, "unchanged");
        if (ui.FileDialogs().size() != 1) {
            ADD_FAILURE() << "one chooser expected";
            return "?";
        }
        return ui.FileDialogs()[0].request.initialPath;
    }

    CTempDirectory m_folder;
    CMemoryWorkbookHost m_host;
};

TEST_F(WorkbookChooserTest, StartsFromAWorkbookTheFolderOfAProjectOrNothing) {
    Make({"projects/house.tam", "projects/b.xls", "projects/a.XLS", "projects/notes.txt",
          "bare/house.tam", "books/", "books/sub.xls/", "books/z.xls", "empty/"});
    const std::string root = m_folder.Path();
    struct Case {
        std::string start;
        std::string expected;
    };
    const Case cases[] = {
        // A workbook is proposed as it is, with the name's letters as the disk has them.
        {root + "/projects/b.xls", root + "/projects/b.xls"},
        {root + "/projects/a.XLS", root + "/projects/a.XLS"},
        {root + "/projects/B.XLS", root + "/projects/b.xls"},
        // Any other file: the first workbook of its folder, or the folder.
        {root + "/projects/house.tam", root + "/projects/a.XLS"},
        {root + "/projects/notes.txt", root + "/projects/a.XLS"},
        {root + "/bare/house.tam", root + "/bare/"},
        // A folder: its first workbook (folders named like one do not count), else nothing.
        {root + "/books", root + "/books/z.xls"},
        {root + "/books/", root + "/books/z.xls"},
        {root + "/empty", ""},
        // Windows separators in a path from old settings.
        {root + "\\projects\\b.xls", root + "/projects/b.xls"},
        // Nothing there.
        {root + "/projects/gone.xls", ""},
        {root + "/nowhere/house.tam", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(StartFor(c.start), c.expected);
    }
}

TEST_F(WorkbookChooserTest, WithoutAStartPathTheLatestWorkbookOfTheRecentListIsUsed) {
    Make({"old.xls", "new/house.tam", "new/latest.xls"});
    EXPECT_EQ(StartFor(""), "") << "no recent workbook";

    m_host.AddRecentFile("CAD_FILE", m_folder / "new/house.tam");
    EXPECT_EQ(StartFor(""), "") << "the projects' list is not the workbooks'";

    m_host.AddRecentFile(kWorkbookRecentList, m_folder / "old.xls");
    m_host.AddRecentFile(kWorkbookRecentList, m_folder / "new/latest.xls");
    EXPECT_EQ(StartFor(""), m_folder / "new/latest.xls");
    // A given start path wins over the list.
    EXPECT_EQ(StartFor(m_folder / "old.xls"), m_folder / "old.xls");

    // A recent workbook that has gone since: nothing, as for any missing file.
    m_host.AddRecentFile(kWorkbookRecentList, m_folder / "moved.xls");
    EXPECT_EQ(StartFor(""), "");
}

TEST_F(WorkbookChooserTest, AsksForAnExistingWorkbookAndGivesBackTheChoice) {
    Make({"book.xls"});
    CScriptedUiServices ui;
    CScopedUiServices scope(ui);
    ui.AnswerFileDialog("/somewhere/else/Chosen.xls");
    std::string chosen = "previous";
    ASSERT_TRUE(ChooseWorkbook(m_folder / "book.xls", m_host, chosen));
    EXPECT_EQ(chosen, "/somewhere/else/Chosen.xls");

    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const CFileDialogRequest& request = ui.FileDialogs()[0].request;
    EXPECT_EQ(request.mode, CFileDialogRequest::Mode::open);
    EXPECT_EQ(request.title, "TamselCAD : 外皮性能計算シートの選択");
    EXPECT_EQ(request.defaultExtension, "xls");
    EXPECT_EQ(request.filter, "Worksheet Files (*.xls)|*.xls|All Files (*.*)|*.*||");
    EXPECT_EQ(request.initialPath, m_folder / "book.xls");
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_FALSE(request.promptOverwrite);
    EXPECT_TRUE(ui.MessageBoxes().empty());
    EXPECT_TRUE(ui.Mismatches().empty());
    // Choosing is not using: the recent list changes only when the workbook has been read.
    EXPECT_TRUE(m_host.m_lists.empty());
}

}  // namespace
