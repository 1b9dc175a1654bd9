/*
 * Runs the desktop side of the program. RunDesktop checks for a display, builds the QApplication
 * and the workbook exchange scope, then drives CTamselCadDesktop through InitInstance, the Qt
 * event loop and ExitInstance. The constructor registers the commands. InitInstance reads the
 * recent-file list and builds the single-document template, whose frame factory wires each new
 * CMainFrame into the UI services and the main-window target. Every open goes through the
 * template, and each named file that opens joins the recent-file list, which is written at once
 * and copied into the File menu. ExitInstance can run more than once, because it drops the
 * template only while one is left.
 */
#include "DesktopApp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AboutBox.h"
#include "app/CommandLine.h"
#include "app/DesktopDoc.h"
#include "app/ScreenshotHarness.h"
#include "app/TamselCadApp.h"
#include "app/Version.h"
#include "framework/FontFace.h"
#include "framework/MainWindow.h"
#include "framework/MessagePump.h"
#include "framework/RecentFileList.h"
#include "framework/StringTable.h"
#include "views/CommandIds.h"
#include "views/MainFrame.h"
#include "views/Resources.h"
#include "views/ViewSection.h"
#include "workbook/WorkbookExchange.h"

namespace {

// How many recent files the list keeps, as given to CRecentFileList.
constexpr std::size_t kRecentFileCount = 4;
// Key under which the frame's control-bar layout is loaded at start.
constexpr const char* kControlBarStateName = "ControlBarState";

// Qt ends the process when it finds no display; the user gets a plain message instead.
bool HasDisplay() {
    // Any one non-empty variable counts, so a QT_QPA_PLATFORM such as offscreen passes without
    // DISPLAY. A variable set to an empty value counts as unset.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

bool IsRecentFileCommand(unsigned id) {
    // Recent-file entries use one contiguous id range, inclusive at both ends.
    return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST;
}

}  // namespace

CTamselCadDesktop::CTamselCadDesktop(CTamselCadApp& app,
                                     CSingleDocTemplate::DocumentFactory makeDocument,
                                     bool installUiServices)
    : m_app(app), m_makeDocument(std::move(makeDocument)) {
    // Tests pass false to keep their own scripted services. The scopes are held until this object
    // is destroyed.
    if (installUiServices) {
        m_uiScope = std::make_unique<CScopedUiServices>(m_ui);
        m_auxiliaryScope = std::make_unique<CScopedAuxiliaryEditor>(m_auxiliaryEditor);
        m_elementScope = std::make_unique<CScopedElementEditor>(m_elementEditor);
    }
    // The pump serves the shared message queue from Qt's loop. Its callback does nothing until a
    // main frame exists.
    m_pump = std::make_unique<CQtMessagePump>(GetMessageQueue(), [this] {
        if (CMainFrame* frame = GetMainFrame())
            frame->OnIdleUpdate();
    });

    AddCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    AddCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    // One handler covers the whole range and turns the id into a list index.
    AddCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST,
                    [this](unsigned id) { OnOpenRecentFile(id); });
    AddUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](CCmdUI& cmdUI) {
        // Example: the third entry's id is ID_FILE_MRU_FILE1 + 2, which gives index 2. It is
        // enabled only while the list holds at least three entries.
        const std::size_t index = cmdUI.m_nID - ID_FILE_MRU_FILE1;
        cmdUI.Enable(m_recentFiles && index < m_recentFiles->GetEntries().size());
    });
    AddCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    // Exit posts a close to the main window instead of ending the program here.
    AddCommand(ID_APP_EXIT, [] { PostMainWindowClose(); });
}

CTamselCadDesktop::~CTamselCadDesktop() {
    // ExitInstance is safe to run a second time, so the destructor calls it even after RunDesktop
    // already has. The pump goes only after the queue has been cleared.
    ExitInstance();
    m_pump.reset();
}

// The frame is made by the template's factory during the first open, so GetMainFrame is null until
// then.
bool CTamselCadDesktop::InitInstance(const std::string& projectPath) {
    // Qt's widgets need no switch for control containment or three-dimensional controls.
    m_app.BeginInstance();

    // The framework's settings file takes the place of the registry key "Tamsel\TamselCAD".
    m_recentFiles =
        std::make_unique<CRecentFileList>(CTamselCadApp::FrameworkProfilePath(), kRecentFileCount);
    // The saved list is read before the menu is first refreshed.
    m_recentFiles->ReadList();
    // Paths reported through the framework's recent-file handler land in this same list.
    // ExitInstance clears the handler again.
    SetRecentFileHandler([this](const std::string& path) { AddToRecentFiles(path); });

    // The strings must be registered before IDR_MAINFRAME is loaded for the template.
    RegisterStringResources();
    m_template = std::make_unique<CSingleDocTemplate>(
        LoadStringResource(IDR_MAINFRAME), m_makeDocument,
        [this]() -> std::unique_ptr<CFrameWnd> {
            auto frame = std::make_unique<CMainFrame>();
            // A frame that cannot be created yields null, which InitInstance treats as a failed
            // start.
            if (!frame->Create())
                return nullptr;
            frame->SetAppTarget(this);
            m_ui.SetMainWindow(frame.get());
            // The frame becomes the UI services' main window and the target of posted main-window
            // commands as soon as it exists, so commands posted while the document opens reach it.
            SetMainWindowTarget(frame.get());
            return frame;
        },
        [] { return new CViewSection; });

    // An empty path makes a new document through the template directly, so no path joins the list.
    // A named project goes through OpenDocumentFile so that it does.
    CDocument* document = projectPath.empty() ? m_template->OpenDocumentFile(std::string())
                                              : OpenDocumentFile(projectPath);
    CMainFrame* frame = GetMainFrame();
    if (document == nullptr || frame == nullptr) {
        // The target is cleared so that no posted command goes to a frame that is not there. The
        // caller then runs ExitInstance.
        SetMainWindowTarget(nullptr);
        return false;
    }
    // This fills the menu from the saved list even when no path was added, as with a new document.
    RefreshRecentFileMenu();

    frame->RestorePlacement();
    frame->LoadBarState(kControlBarStateName);
    // The window is shown in its normal state only if restoring left it hidden.
    if (!frame->isVisible())
        frame->showNormal();
    frame->update();
    return true;
}

int CTamselCadDesktop::ExitInstance() {
    // A template marks a live instance. The targets are detached before the template and its frame
    // are destroyed.
    if (m_template) {
        SetMainWindowTarget(nullptr);
        m_ui.SetMainWindow(nullptr);
        m_template.reset();
    }
    SetRecentFileHandler({});
    // Pending posted messages are dropped, so none is delivered once the windows are gone.
    GetMessageQueue().Clear();
    return 0;
}

CMainFrame* CTamselCadDesktop::GetMainFrame() const {
    // Null before the template exists, or when its frame is not a CMainFrame.
    return m_template ? dynamic_cast<CMainFrame*>(m_template->GetFrame()) : nullptr;
}

CDocument* CTamselCadDesktop::OpenDocumentFile(const std::string& path) {
    if (!m_template)
        return nullptr;
    CDocument* current = m_template->GetDocument();
    // Reopening the file already open returns the present document and leaves the recent-file list
    // alone. An empty path never matches.
    if (current != nullptr && !path.empty() && current->GetPathName() == path)
        return current;
    CDocument* document = m_template->OpenDocumentFile(path);
    // Only named files that opened join the list. A new, unnamed document does not.
    if (document != nullptr && !path.empty())
        AddToRecentFiles(path);
    return document;
}

void CTamselCadDesktop::OnFileNew() {
    if (m_template)
        m_template->OpenDocumentFile(std::string());
}

void CTamselCadDesktop::OnFileOpen() {
    if (!m_template)
        return;
    CFileDialogRequest request;
    request.mode = CFileDialogRequest::Mode::open;
    request.title = "開く";
    request.defaultExtension = "tam";
    // The filter holds '|'-separated pairs of description and pattern and ends with '||'. The
    // template's pattern is '*' followed by its filterExt, and an all-files pair comes after it.
    request.filter = m_template->GetDocString(CSingleDocTemplate::filterName) + "|*" +
                     m_template->GetDocString(CSingleDocTemplate::filterExt) +
                     "|すべてのファイル (*.*)|*.*||";
    request.fileMustExist = true;
    request.hideReadOnly = true;
    // A cancelled dialog gives no path, and nothing opens.
    std::optional<std::string> path = GetUiServices().ChooseFile(request);
    if (path)
        OpenDocumentFile(*path);
}

void CTamselCadDesktop::OnOpenRecentFile(unsigned id) {
    const std::size_t index = id - ID_FILE_MRU_FILE1;
    // Ids past the current list size are ignored, for instance after the list has shrunk.
    if (!m_recentFiles || index >= m_recentFiles->GetEntries().size())
        return;
    // The path is copied because a successful open calls Add, which can change the vector.
    const std::string path = m_recentFiles->GetEntries()[index];
    if (OpenDocumentFile(path) == nullptr) {
        // A file that cannot be opened any more leaves the list.
        m_recentFiles->Remove(index);
        m_recentFiles->WriteList();
        RefreshRecentFileMenu();
    }
}

void CTamselCadDesktop::OnAppAbout() {
    // The dialog is modal and owned by the main frame, which may be null.
    CAboutDlg about(GetMainFrame());
    about.exec();
}

void CTamselCadDesktop::AddToRecentFiles(const std::string& path) {
    if (!m_recentFiles)
        return;
    // Each addition is written to the settings file at once, then the File menu is rebuilt.
    m_recentFiles->Add(path);
    m_recentFiles->WriteList();
    RefreshRecentFileMenu();
}

void CTamselCadDesktop::RefreshRecentFileMenu() {
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr || !m_recentFiles)
        return;
    // The first submenu of the frame's default menu is taken as the File menu.
    CMenu* file = frame->GetDefaultMenu().GetSubMenu(0);
    if (file == nullptr)
        return;
    // If no recent-file item is found, first stays at the item count. Then there is no slot to
    // fill, and the menu is left as it is.
    std::size_t first = file->GetItemCount();
    for (std::size_t i = 0; i < file->GetItemCount(); ++i) {
        if (IsRecentFileCommand(file->GetItemId(i))) {
            first = i;
            break;
        }
    }
    if (first == file->GetItemCount())
        return;
    // The whole run of recent-file items is deleted, however long it is, so the block can be
    // rebuilt in the same place.
    while (first < file->GetItemCount() && IsRecentFileCommand(file->GetItemId(first)))
        file->DeleteItem(first);
    const std::vector<std::string>& entries = m_recentFiles->GetEntries();
    // An empty list still leaves one item with the first id, so the next refresh finds the slot.
    // Its update handler disables it, because index 0 lies past the empty list.
    if (entries.empty())
        file->InsertItem(first, ID_FILE_MRU_FILE1, "最近使ったファイル");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Example: entries a and b become '&1 a' with ID_FILE_MRU_FILE1 and '&2 b' with the next
        // id.
        file->InsertItem(first + i, ID_FILE_MRU_FILE1 + static_cast<unsigned>(i),
                         "&" + std::to_string(i + 1) + " " + entries[i]);
    }
    // The menu bar is redrawn only when the default menu is the one showing.
    if (frame->GetMenu() == &frame->GetDefaultMenu())
        frame->DrawMenuBar();
}

int RunDesktop(CTamselCadApp& app, const CommandLine& commandLine, int argc, char** argv) {
    // This is checked before QApplication is built, because that is where Qt would end the
    // process.
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "%s: no display to open the window on (DISPLAY is not set); see --help for "
                     "what runs without one\n",
                     argc > 0 ? argv[0] : kProductName);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProductName));
    QApplication::setApplicationVersion(QString::fromLatin1(kProductVersion));
    // Japanese texts need a Japanese face; the system's default may be a Chinese variant or none.
    QApplication::setFont(DefaultUiFont());

    // Every project reaches its workbook through the exchange; a workbook named on the command
    // line is taken without asking. The office that the exchange starts ends with this scope,
    // after the document has been closed.
    CWorkbookExchangeScope workbook(
        CommandLine::PathFrom(commandLine.workbookPath, app.GetStartDirectory()));
    // Declared after `workbook`, so it is destroyed first, as the comment above requires.
    CTamselCadDesktop desktop(app, [] { return std::make_unique<CDesktopDoc>(); });
    if (!desktop.InitInstance(commandLine.ProjectPathFrom(app.GetStartDirectory()))) {
        // The destructor runs ExitInstance again, which does nothing more.
        desktop.ExitInstance();
        return 1;
    }
    // The workbook named on the command line goes with the project opened at the start; a
    // project opened or made later asks for its own.
    workbook.Exchange().SetFixedWorkbookPath({});
    // The commands run after the start's own switch to the section view, which is posted already.
    if (const std::optional<CScreenshotRequest> screenshot =
            CScreenshotRequest::FromEnvironment(app.GetStartDirectory()))
        ArmScreenshot(*desktop.GetMainFrame(), *screenshot);
    // A non-zero status from the loop wins. Otherwise the result is ExitInstance's status, which
    // is 0.
    const int status = QApplication::exec();
    const int exitStatus = desktop.ExitInstance();
    // Example: the loop returns 0 and ExitInstance returns 0, so the program returns 0.
    return status != 0 ? status : exitStatus;
}
