// Where the workbook chooser starts, what it asks with, and what it gives back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "WorkbookTestSupport.h"
#include "framework/ScriptedUiServices.h"
#include "support/TempDirectory.h"
#include "workbook/WorkbookChooser.h"

namespace {

class WorkbookChooserTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        // The user's home is a folder of the scratch folder.
        const char* home = std::getenv("HOME");
        m_savedHome = home != nullptr ? std::optional<std::string>(home) : std::nullopt;
        std::filesystem::create_directories(m_folder / "home");
        ::setenv("HOME", (m_folder / "home").c_str(), 1);
    }
    void TearDown() override {
        if (m_savedHome)
            ::setenv("HOME", m_savedHome->c_str(), 1);
        else
            ::unsetenv("HOME");
    }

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
    std::optional<std::string> m_savedHome;
};

TEST_F(WorkbookChooserTest, StartsFromAWorkbookOrTheFolderOfAProject) {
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
        // A folder: its first workbook (folders named like one do not count), else the folder.
        {root + "/books", root + "/books/z.xls"},
        {root + "/books/", root + "/books/z.xls"},
        {root + "/empty", root + "/empty/"},
        // Windows separators in a path from old settings.
        {root + "\\projects\\b.xls", root + "/projects/b.xls"},
        // Nothing there: the folder it would lie in, or the home folder.
        {root + "/projects/gone.xls", root + "/projects/"},
        {root + "/nowhere/house.tam", root + "/home/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(StartFor(c.start), c.expected);
    }
}

TEST_F(WorkbookChooserTest, WithoutAStartPathTheLatestWorkbookOfTheRecentListIsUsed) {
    Make({"old.xls", "new/house.tam", "new/latest.xls"});
    EXPECT_EQ(StartFor(""), m_folder / "home/") << "no recent workbook";

    m_host.AddRecentFile("CAD_FILE", m_folder / "new/house.tam");
    EXPECT_EQ(StartFor(""), m_folder / "home/") << "the projects' list is not the workbooks'";

    m_host.AddRecentFile(kWorkbookRecentList, m_folder / "old.xls");
    m_host.AddRecentFile(kWorkbookRecentList, m_folder / "new/latest.xls");
    EXPECT_EQ(StartFor(""), m_folder / "new/latest.xls");
    // A given start path wins over the list.
    EXPECT_EQ(StartFor(m_folder / "old.xls"), m_folder / "old.xls");

    // A recent workbook that has gone since: its folder.
    m_host.AddRecentFile(kWorkbookRecentList, m_folder / "new/moved.xls");
    EXPECT_EQ(StartFor(""), m_folder / "new/");
}

// Where the path leads to no workbook, the chooser starts in the folder of the most recent
// workbook, else in the folder of the project, else in the user's home; never with nothing,
// which would open it in the current folder, the program's own.
TEST_F(WorkbookChooserTest, WhereThePathGivesNothingASensibleFolder) {
    Make({"books/z.xls", "projects/house.tam", "empty/"});
    const std::string root = m_folder.Path();
    struct Case {
        std::string recent;  // the latest of the recent workbooks, "" for none
        std::string start;
        std::string expected;
    } const cases[] = {
        {"", "", root + "/home/"},
        {root + "/books/z.xls", "", root + "/books/z.xls"},
        {root + "/books/moved.xls", "", root + "/books/"},
        {root + "/gone/moved.xls", "", root + "/home/"},
        // A project in a folder that has gone (its chooser after a failed open).
        {root + "/books/moved.xls", root + "/gone/house.tam", root + "/books/"},
        {"", root + "/gone/house.tam", root + "/home/"},
        {root + "/gone/moved.xls", root + "/gone/house.tam", root + "/home/"},
        // A workbook named by the start path that has gone: the recent folder, else its own.
        {root + "/books/moved.xls", root + "/empty/gone.xls", root + "/books/"},
        {"", root + "/empty/gone.xls", root + "/empty/"},
        // A path that leads somewhere wins over the recent list, as always.
        {root + "/books/moved.xls", root + "/projects/house.tam", root + "/projects/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recent + " | " + c.start);
        m_host.m_lists.clear();
        if (!c.recent.empty())
            m_host.AddRecentFile(kWorkbookRecentList, c.recent);
        EXPECT_EQ(StartFor(c.start), c.expected);
    }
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
