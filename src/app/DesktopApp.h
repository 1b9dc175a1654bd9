// The window side of the application: the instance's start (the framework's settings, the
// document template, the command line, the main window's placement), the application's commands
// (new, open, recent files, about, exit) and the end.
#pragma once

#include <memory>
#include <string>

#include "dialogs/QtAuxiliaryEditor.h"
#include "dialogs/QtElementEditor.h"
#include "framework/CommandTarget.h"
#include "framework/DocTemplate.h"
#include "framework/QtUiServices.h"

class CMainFrame;
class CQtMessagePump;
class CRecentFileList;
class CScopedUiServices;
class CTamselCadApp;
struct CommandLine;

class CTamselCadDesktop : public CCommandTarget {
public:
    // Needs the QApplication to exist. Installs the Qt UI services unless `installUiServices` is
    // false (tests keep their scripted ones). `makeDocument` makes the program's document.
    CTamselCadDesktop(CTamselCadApp& app, CSingleDocTemplate::DocumentFactory makeDocument,
                      bool installUiServices = true);
    ~CTamselCadDesktop() override;
    CTamselCadDesktop(const CTamselCadDesktop&) = delete;
    CTamselCadDesktop& operator=(const CTamselCadDesktop&) = delete;

    // In order: the log cut to its last 65,536 bytes; the framework's settings file with the
    // recent-file list of 4; the document template (the document, CMainFrame, CViewSection);
    // the project at `projectPath` opened, or a new document when it is empty; the main
    // window's placement and its status bar's state restored and the window shown. False (the
    // program ends) when the document could not be made or opened. The template closes the
    // document when the program ends (palette files that were missing are written then).
    bool InitInstance(const std::string& projectPath);
    // Lets go of the windows and the document; the exit status.
    int ExitInstance();

    CMainFrame* GetMainFrame() const;
    CSingleDocTemplate* GetDocTemplate() const { return m_template.get(); }
    CRecentFileList* GetRecentFiles() const { return m_recentFiles.get(); }
    CQtUiServices& GetQtUiServices() { return m_ui; }

    // The file at `path`; the document in place when it already is that file. On success the
    // path goes first in the recent-file list.
    CDocument* OpenDocumentFile(const std::string& path);

private:
    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(unsigned id);
    void OnAppAbout();
    void AddToRecentFiles(const std::string& path);
    void RefreshRecentFileMenu();

    CTamselCadApp& m_app;
    CSingleDocTemplate::DocumentFactory m_makeDocument;
    CQtUiServices m_ui;
    std::unique_ptr<CScopedUiServices> m_uiScope;
    // The grid, level, coordinate, guide-line and array-copy dialogs the views open.
    CQtAuxiliaryEditor m_auxiliaryEditor;
    std::unique_ptr<CScopedAuxiliaryEditor> m_auxiliaryScope;
    // The element dialogs: the properties the views open, the slope, opening and space dialogs
    // the document opens while it places a drawn element.
    CQtElementEditor m_elementEditor;
    std::unique_ptr<CScopedElementEditor> m_elementScope;
    std::unique_ptr<CQtMessagePump> m_pump;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<CSingleDocTemplate> m_template;
};

// The desktop program: QApplication, the workbook exchange (taking the command line's workbook
// without the chooser), InitInstance on the project document, the event loop, ExitInstance. With
// the environment variable TAMSEL_SCREENSHOT set to a file name, the program saves a picture of its
// main window there and then closes (the display tests use it; ScreenshotHarness.h).
int RunDesktop(CTamselCadApp& app, const CommandLine& commandLine, int argc, char** argv);
