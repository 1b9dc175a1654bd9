// The application object's start-up in this process: settings paths, log banner, the
// single-instance lock, and error reports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "app/LogLines.h"
#include "app/TamselCadApp.h"
#include "framework/ScriptedUiServices.h"
#include "support/TempDirectory.h"
#include "support/TextEncoding.h"

namespace {

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Start-up changes the current directory and reads XDG_RUNTIME_DIR; both are put back.
class ModuleInfoTest : public ::testing::Test {
protected:
    // Records whether XDG_RUNTIME_DIR was set at all, because an unset variable must be unset
    // again rather than set to an empty string; the variable then points at the scratch folder,
    // where the lock file named after the mutex appears.
    void SetUp() override {
        m_savedDirectory = CurrentDirectory();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        m_hadRuntime = runtime != nullptr;
        if (runtime != nullptr)
            m_savedRuntime = runtime;
        ::setenv("XDG_RUNTIME_DIR", m_dir.Path().c_str(), 1);
        ::mkdir((m_dir / "bin").c_str(), 0755);
        // The trailing slash matches moduleDirectory, which the application stores with one.
        m_binDirectory = m_dir / "bin/";
    }
    void TearDown() override {
        EXPECT_EQ(::chdir(m_savedDirectory.c_str()), 0);
        if (m_hadRuntime) {
            ::setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }

    CTempDirectory m_dir;
    std::string m_binDirectory;
    std::string m_savedDirectory;
    std::string m_savedRuntime;
    bool m_hadRuntime = false;
};

TEST_F(ModuleInfoTest, FormsEveryPathFromTheExecutablesNameAndFolder) {
    // Taken before the application is built, because construction moves into the module folder and
    // GetStartDirectory must report the folder it left.
    const std::string started = CurrentDirectory();
    {
        // The inner scope destroys the application before the log is read, so the End line written
        // at destruction is present.
        CTamselCadApp app(m_binDirectory + "Foo");
        const tmcFileInfo& info = app.m_fileInfo;
        EXPECT_EQ(info.fileTitle, "Foo");
        EXPECT_EQ(info.extension, "");
        EXPECT_EQ(info.drive, "");
        EXPECT_EQ(info.moduleDirectory, m_binDirectory);
        EXPECT_EQ(info.moduleProfile, m_binDirectory + "Foo.ini");
        EXPECT_EQ(info.layoutProfile, m_binDirectory + "FooLayout.ini");
        EXPECT_EQ(info.colorPalette, m_binDirectory + "FooPalette.bin");
        EXPECT_EQ(info.colorReference, m_binDirectory + "FooColorRef.bin");
        EXPECT_EQ(info.graphicLibrary, m_binDirectory + "FooGlib.bin");
        EXPECT_EQ(info.logFile, m_binDirectory + "Foo.log");
        EXPECT_EQ(info.mutexName, "Tamsel.TamselCAD.Foo");
        // A held mutex is a value of zero or more; -1 means none is held.
        EXPECT_GE(info.mutex, 0);
        EXPECT_EQ(info.version.dwFileVersionMS, 0x00010004u);
        EXPECT_EQ(info.version.dwFileVersionLS, 0u);
        EXPECT_EQ(&GetModuleInfo(), &info);

        EXPECT_EQ(CurrentDirectory() + "/", m_binDirectory);
        EXPECT_EQ(app.GetStartDirectory(), started);
    }
    // Destruction clears the shared module info, so the log path is empty afterwards.
    EXPECT_TRUE(GetModuleInfo().logFile.empty());
    EXPECT_EQ(StampedLines(ReadBytes(m_binDirectory + "Foo.log")),
              BannerLines(m_binDirectory, "Foo"));
    // Nothing else is created beside the executable by start-up alone.
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"Tamsel.TamselCAD.Foo.lock", "bin"}));
}

TEST_F(ModuleInfoTest, ASecondInstanceGoesOnWithoutTheMutex) {
    {
        CTamselCadApp first(m_binDirectory + "Foo");
        CTamselCadApp second(m_binDirectory + "Foo");
        EXPECT_GE(first.m_fileInfo.mutex, 0);
        // The second instance finds the lock taken and runs on with -1, still writing to the same
        // log.
        EXPECT_EQ(second.m_fileInfo.mutex, -1);
        EXPECT_EQ(second.m_fileInfo.logFile, m_binDirectory + "Foo.log");
        // Another executable name is another program.
        CTamselCadApp other(m_binDirectory + "Bar");
        EXPECT_GE(other.m_fileInfo.mutex, 0);
    }
    std::string log = ReadBytes(m_binDirectory + "Foo.log");
    EXPECT_EQ(log.find("ERROR!"), std::string::npos);
    // There is no ERROR! line, because not getting the mutex is not an error; there are two
    // complete banners of 10 lines each, one per instance.
    EXPECT_EQ(StampedLines(log).size(), 2 * BannerLines(m_binDirectory, "Foo").size());
    // Once both have ended the mutex is free again.
    CTamselCadApp third(m_binDirectory + "Foo");
    EXPECT_GE(third.m_fileInfo.mutex, 0);
}

// XDG_RUNTIME_DIR points at a folder that does not exist, so the lock file cannot be created at
// all, unlike a lock merely held by someone else.
TEST_F(ModuleInfoTest, AMutexThatCannotBeMadeIsLoggedAndStartUpGoesOn) {
    ::setenv("XDG_RUNTIME_DIR", (m_dir / "missing").c_str(), 1);
    {
        CTamselCadApp app(m_binDirectory + "Foo");
        EXPECT_EQ(app.m_fileInfo.mutex, -1);
    }
    std::vector<std::string> expected = BannerLines(m_binDirectory, "Foo");
    // The error line comes just before the End line: it is written during start-up, and End is
    // written at destruction.
    expected.insert(expected.end() - 1, "ERROR! Could not create MUTEX(\"Tamsel.TamselCAD.Foo\")");
    EXPECT_EQ(StampedLines(ReadBytes(m_binDirectory + "Foo.log")), expected);
}

TEST_F(ModuleInfoTest, AModuleFolderThatCannotBeEnteredStopsStartUpSilently) {
    {
        // The module folder cannot be entered, so only the title is derived; no profile, log or
        // mutex name is formed, and nothing is written anywhere.
        CTamselCadApp app(m_dir / "missing/Foo");
        EXPECT_EQ(app.m_fileInfo.fileTitle, "Foo");
        EXPECT_EQ(app.m_fileInfo.moduleProfile, "");
        EXPECT_EQ(app.m_fileInfo.logFile, "");
        EXPECT_EQ(app.m_fileInfo.mutexName, "");
        EXPECT_EQ(app.m_fileInfo.mutex, -1);
    }
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"bin"});
}

TEST_F(ModuleInfoTest, ErrorReportsGoToTheLogAndAStopBox) {
    std::vector<ErrorReport> outside;
    // Reports made outside the application's lifetime reach this sink; while the application
    // lives, it takes them over, which is why only "after.cpp" arrives here.
    ScopedErrorReportSink testSink([&](const ErrorReport& r) { outside.push_back(r); });
    CScriptedUiServices ui;
    CScopedUiServices scope(ui);
    {
        CTamselCadApp app(m_binDirectory + "Foo");
        ReportError("TamselCadDoc.cpp", 321, "\"%s\"をロード出来ませんでした。", "book.xls");
    }
    ReportError("after.cpp", 1, "after the application");

    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    const CMessageBoxRequest& box = ui.MessageBoxes()[0].request;
    EXPECT_EQ(box.text, "\"book.xls\"をロード出来ませんでした。");
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.icon, MessageBoxIcon::stop);
    EXPECT_EQ(box.buttons, MessageBoxButtons::ok);

    std::string log = ReadBytes(m_binDirectory + "Foo.log");
    // A log record is CR LF, file(line), CR LF, the message converted to CP932, and a closing CR
    // LF; the box shows the same message as UTF-8 with an empty caption.
    std::string record = "\r\nTamselCadDoc.cpp(321)\r\n" +
                         Utf8ToCp932("\"book.xls\"をロード出来ませんでした。").text + "\r\n";
    EXPECT_NE(log.find(record), std::string::npos);
    ASSERT_EQ(outside.size(), 1u);  // the test's own sink is back once the application is gone
    EXPECT_EQ(outside[0].sourceFile, "after.cpp");
}

TEST_F(ModuleInfoTest, TheLogIsTrimmedAtStartAndAgainAtTheInstancesStart) {
    // 2,000,000 bytes of a repeating 23-letter pattern, so that any offset into the old log can be
    // checked against it.
    std::string old(2000000, '\0');
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = static_cast<char>('A' + i % 23);
    WriteBytes(m_binDirectory + "Foo.log", old);

    CTamselCadApp app(m_binDirectory + "Foo");
    std::string log = ReadBytes(m_binDirectory + "Foo.log");
    ASSERT_GT(log.size(), 1000000u);
    // Construction keeps only the last 1,000,000 old bytes, from offset 1,000,000 onwards, before
    // it appends the banner.
    EXPECT_TRUE(log.compare(0, 1000000, old, 1000000, 1000000) == 0);
    std::vector<std::string> banner = BannerLines(m_binDirectory, "Foo");
    // The End line is missing while the application is still alive.
    banner.pop_back();
    EXPECT_EQ(StampedLines(log.substr(1000000)), banner);

    // BeginInstance trims again, this time down to the last 65,536 bytes of what construction
    // left.
    app.BeginInstance();
    std::string trimmed = ReadBytes(m_binDirectory + "Foo.log");
    EXPECT_EQ(trimmed.size(), 65536u);
    EXPECT_TRUE(trimmed == log.substr(log.size() - 65536));
}

}  // namespace
