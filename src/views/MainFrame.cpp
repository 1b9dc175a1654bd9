/*
 * Implements the main window. It takes its title, menus and status bar from resources, and
 * switches the single pane between the section view and the plan view. It keeps the view menu
 * items checked, enabled and labelled with element counts, and stores its placement and status-bar
 * visibility in profile files. SwitchView is the one path for every view command. Views are
 * created on demand through the two factories and, when not shown, are kept under their own ids.
 */
#include "MainFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <filesystem>

#include "framework/ModuleInfo.h"
#include "framework/StatusBar.h"
#include "framework/StringTable.h"
#include "framework/WindowPlacement.h"
#include "support/Profile.h"
#include "views/CommandIds.h"
#include "views/LevelSource.h"
#include "views/Resources.h"
#include "views/ViewMessages.h"
#include "views/ViewPlan.h"
#include "views/ViewSection.h"

namespace {

const char* const kPlacementSection = "MainFrame";

}  // namespace

std::string FormatMainFrameTitle(const std::string& frameTitle, const std::string* documentTitle,
                                 const CFixedFileInfo& version) {
    std::string title;
    if (documentTitle != nullptr)
        title = *documentTitle + " - ";
    title += frameTitle;
    // Major and minor come from the two halves of dwFileVersionMS, and the build from the high
    // half of dwFileVersionLS; the low half of dwFileVersionLS is not shown. With MS 0x00020003,
    // LS 0x00040005, document "Plan1" and frame title "App", the result is "Plan1 - App -
    // Ver.2.3.4".
    title += " - Ver." + std::to_string(version.dwFileVersionMS >> 16) + "." +
             std::to_string(version.dwFileVersionMS & 0xFFFF) + "." +
             std::to_string(version.dwFileVersionLS >> 16);
    return title;
}

std::string FormatLevelItemText(const std::string& name, int index, int count) {
    // For name "1F", index 2 and count 5 the text is "1F(&2)  [5]"; the index doubles as the
    // item's access key.
    return name + "(&" + std::to_string(index) + ")  [" + std::to_string(count) + "]";
}

CMainFrame::CMainFrame(ViewFactory makeSectionView, ViewFactory makePlanView)
    : m_makeSectionView(std::move(makeSectionView)), m_makePlanView(std::move(makePlanView)) {
    if (!m_makeSectionView)
        m_makeSectionView = [] { return new CViewSection; };
    if (!m_makePlanView)
        m_makePlanView = [] { return new CViewPlan; };

    AddCommand(ID_VIEW_SECTION, [this] { SwitchView(ID_VIEW_SECTION); });
    // One handler covers every plan command, and SwitchView recovers the level from the id.
    AddCommandRange(ID_VIEW_PLAN_FIRST, ID_VIEW_PLAN_LAST, [this](unsigned id) { SwitchView(id); });
    AddUpdate(ID_VIEW_SECTION, [this](CCmdUI& cmdUI) { UpdateSectionItem(cmdUI); });
    AddUpdateRange(ID_VIEW_PLAN_FIRST, ID_VIEW_PLAN_LAST,
                   [this](CCmdUI& cmdUI) { UpdateLevelItem(cmdUI); });
    // The bar's own show state, whether or not the window is on the screen yet.
    AddCommand(ID_VIEW_STATUS_BAR, [this] {
        if (GetStatusBar() != nullptr)
            GetStatusBar()->setVisible(GetStatusBar()->isHidden());
    });
    AddUpdate(ID_VIEW_STATUS_BAR, [this](CCmdUI& cmdUI) {
        cmdUI.Enable(GetStatusBar() != nullptr);
        cmdUI.SetCheck(GetStatusBar() != nullptr && !GetStatusBar()->isHidden() ? 1 : 0);
    });
    // This version cannot print: print, preview and printer setup stay in the menu, disabled.
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        AddUpdate(id, [](CCmdUI& cmdUI) { cmdUI.Enable(false); });
}

bool CMainFrame::Create() {
    RegisterStringResources();
    const std::string templateString = LoadStringResource(IDR_MAINFRAME);
    // The frame title is the template string up to its first newline, or the whole string when it
    // has none.
    SetFrameTitle(templateString.substr(0, templateString.find('\n')));
    SetIdlePrompt(LoadStringResource(AFX_IDS_IDLEMESSAGE));
    SetDefaultMenu(LoadMenuResource(IDR_MAINFRAME));
    SetAccelerators(LoadAcceleratorTable());
    // Until a placement is stored, the window takes most of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an available area of 1920 x 1040 this gives 1440 x 780.
        resize(area.width() * 3 / 4, area.height() * 3 / 4);
    }
    return CreateStatusBar(
        {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL});
}

CViewSection* CMainFrame::GetSectionView() const {
    for (CView* view : GetViews()) {
        if (auto* section = dynamic_cast<CViewSection*>(view))
            return section;
    }
    return nullptr;
}

CViewPlan* CMainFrame::GetPlanView() const {
    for (CView* view : GetViews()) {
        if (auto* plan = dynamic_cast<CViewPlan*>(view))
            return plan;
    }
    return nullptr;
}

void CMainFrame::SwitchView(unsigned commandId) {
    const bool wantSection = commandId == ID_VIEW_SECTION;
    // A plan command's level is its offset from ID_VIEW_PLAN_FIRST, so 24835 gives level 2. The
    // section command uses no level, and its 0 is never read.
    const int level = wantSection ? 0 : static_cast<int>(commandId - ID_VIEW_PLAN_FIRST);
    CView* active = GetActiveView();
    if (wantSection && dynamic_cast<CViewSection*>(active) != nullptr)
        return;
    // An active plan view is kept; it is only told which level to show.
    if (!wantSection && dynamic_cast<CViewPlan*>(active) != nullptr) {
        active->PostUserMessage(ViewMessage::showLevel, level);
        return;
    }

    const int ownId = wantSection ? kSectionViewId : kPlanViewId;
    // A view that is not on screen is kept under its own id, so it is found here rather than
    // created again. A factory that returns null ends the switch with nothing changed.
    CView* next = FindView(ownId);
    if (next == nullptr) {
        next = wantSection ? m_makeSectionView() : m_makePlanView();
        if (next == nullptr)
            return;
        next->SetDlgCtrlID(ownId);
        next->SetDocument(GetActiveDocument());
        AddView(next);
    }
    // The plan view takes the level once the switch is over.
    if (wantSection)
        next->OnInitialUpdate();
    else
        next->PostUserMessage(ViewMessage::showLevel, level);

    // After activation, the view being left takes back its own id and the new one takes the pane
    // id. This is what lets FindView find the left view on the next switch.
    SetActiveView(next);
    if (active != nullptr) {
        active->SetDlgCtrlID(dynamic_cast<CViewSection*>(active) != nullptr ? kSectionViewId
                                                                            : kPlanViewId);
    }
    next->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    RecalcLayout();
}

void CMainFrame::UpdateSectionItem(CCmdUI& cmdUI) const {
    const bool sectionActive = dynamic_cast<CViewSection*>(GetActiveView()) != nullptr;
    cmdUI.Enable(!sectionActive);
    cmdUI.SetCheck(sectionActive ? 1 : 0);
}

void CMainFrame::UpdateLevelItem(CCmdUI& cmdUI) const {
    const int level = static_cast<int>(cmdUI.m_nID - ID_VIEW_PLAN_FIRST);
    const auto* plan = dynamic_cast<const CViewPlan*>(GetActiveView());
    // The item for the level already shown is checked and disabled, so choosing it again does
    // nothing.
    const bool shown = plan != nullptr && plan->GetCurrentLevel() == level;
    cmdUI.Enable(!shown);
    cmdUI.SetCheck(shown ? 1 : 0);
    const auto* levels = dynamic_cast<const CLevelSource*>(GetActiveDocument());
    // The text with the element count is set only when the document is a level source and the
    // level exists; otherwise the item keeps its built text.
    if (levels != nullptr && level < levels->GetLevelCount()) {
        cmdUI.SetText(FormatLevelItemText(levels->GetLevelName(level), level,
                                          CountListedElements(*levels, level)));
    }
}

void CMainFrame::OnUpdateFrameTitle(bool addToTitle) {
    CDocument* document = GetActiveDocument();
    const std::string* documentTitle =
        addToTitle && document != nullptr ? &document->GetTitle() : nullptr;
    const QString title = QString::fromStdString(
        FormatMainFrameTitle(GetFrameTitle(), documentTitle, GetModuleInfo().version));
    // Setting the title only when it differs avoids resetting an unchanged title.
    if (windowTitle() != title)
        setWindowTitle(title);
}

void CMainFrame::RestorePlacement() {
    const std::string& profile = GetModuleInfo().layoutProfile;
    // Without a layout profile the placement is neither restored nor saved, and saving reports
    // false.
    if (profile.empty())
        return;
    RestoreWindowPlacement(*this, profile, kPlacementSection);
}

bool CMainFrame::SavePlacement() const {
    const std::string& profile = GetModuleInfo().layoutProfile;
    if (profile.empty())
        return false;
    return SaveWindowPlacement(*this, profile, kPlacementSection);
}

void CMainFrame::SaveBarState(const std::string& name) const {
    // The framework's own settings file takes the place of the Windows registry key.
    const std::string profile = GetModuleInfo().frameworkProfile;
    if (profile.empty())
        return;
    std::error_code ignored;
    // Errors from creating the profile's folder are absorbed through the error_code, and the
    // writes below go ahead regardless.
    std::filesystem::create_directories(std::filesystem::path(profile).parent_path(), ignored);
    const CSize screen = ScreenSizeOf(*this);
    // Records one bar, the status bar, as Bar0 with its id and visibility. LoadBarState reads the
    // same keys and applies only entries whose BarID is the status bar's.
    ProfilePutFormat(profile, name + "-Summary", "Bars", "%d", 1);
    ProfilePutFormat(profile, name + "-Summary", "ScreenCX", "%d", screen.cx);
    ProfilePutFormat(profile, name + "-Summary", "ScreenCY", "%d", screen.cy);
    ProfilePutFormat(profile, name + "-Bar0", "BarID", "%u", AFX_IDW_STATUS_BAR);
    ProfilePutFormat(profile, name + "-Bar0", "Visible", "%d",
                     GetStatusBar() != nullptr && !GetStatusBar()->isHidden() ? 1 : 0);
}

void CMainFrame::LoadBarState(const std::string& name) {
    const std::string profile = GetModuleInfo().frameworkProfile;
    int bars = 0;
    ProfileGetInt(profile, name + "-Summary", "Bars", 0, bars);
    for (int i = 0; i < bars; ++i) {
        const std::string section = name + "-Bar" + std::to_string(i);
        int id = 0;
        // A value of -1 marks a missing Visible key, which leaves the bar as it is.
        int visible = -1;
        ProfileGetInt(profile, section, "BarID", 0, id);
        ProfileGetInt(profile, section, "Visible", -1, visible);
        if (id == static_cast<int>(AFX_IDW_STATUS_BAR) && visible >= 0 && GetStatusBar() != nullptr)
            GetStatusBar()->setVisible(visible != 0);
    }
}

bool CMainFrame::OnClose() {
    // Placement and bar state are stored, the latter under "ControlBarState", before the base
    // class's OnClose runs.
    SavePlacement();
    SaveBarState("ControlBarState");
    return CFrameWnd::OnClose();
}
