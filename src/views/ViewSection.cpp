/*
 * Shows the project's levels as a vertical section and lets the user select, add, insert, delete
 * and edit levels. On a rebuild hint, OnUpdate sizes an off-screen drawing to the screen, and
 * every update then redraws and refreshes the menus and the floating section palette. Clicks reach
 * CLevelPicker, which selects the level under the cursor and, on a right click, opens the context
 * menu. Palette actions and level changes are posted to the view's own message queue;
 * OnUserMessage and OnLevelCommand then apply them to the document and redraw through
 * LevelsChanged.
 */
#include "ViewSection.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/TamselCadDoc.h"
#include "framework/MainWindow.h"
#include "framework/ModuleInfo.h"
#include "support/Log.h"
#include "support/Profile.h"
#include "views/CommandIds.h"
#include "views/LevelCommands.h"
#include "views/Resources.h"
#include "views/ScreenMetrics.h"
#include "views/SectionDrawing.h"
#include "views/ViewMenus.h"
#include "views/ViewMessages.h"

namespace {

constexpr unsigned kFirstLevelCommand = 25856;
constexpr unsigned kLastLevelCommand = 25863;

}  // namespace

CViewSection::CViewSection() : m_menu(LoadMenuResource(IDR_MENU_SECTION)) {
    // The picker is a member, so it lives as long as the view that holds its pointer.
    SetInteractionHandler(&m_picker);
    // Every command of the range is enabled here; those the section has no use for do nothing.
    AddCommandRange(kFirstLevelCommand, kLastLevelCommand,
                    [this](unsigned id) { OnLevelCommand(id); });
    AddUpdateRange(kFirstLevelCommand, kLastLevelCommand, [](CCmdUI&) {});
}

CViewSection::~CViewSection() {
    delete m_palette.data();
}

CTamselCadDoc* CViewSection::Project() const {
    return dynamic_cast<CTamselCadDoc*>(GetDocument());
}

void CViewSection::OnInitialUpdate() {
    int color = 255;
    if (ProfileGetInt(GetModuleInfo().layoutProfile, "ViewSection", "BackgroundColorNumber", 255,
                      color))
        m_nBackgroundColor = color;
    // Hint 1 is the same hint that LevelsChanged and the showLevel message pass.
    OnUpdate(nullptr, 1, nullptr);
}

void CViewSection::OnUpdate(CDocumentObserver* /*sender*/, long hint, CObject* /*hintObject*/) {
    // Levels added, removed or made higher change the section's extent.
    const bool rebuild = hint == kHintProjectLoaded || hint == kHintEditRestored;
    if (rebuild && !CreateDrawing())
        return;
    InvalidateDrawing();
    RefreshMenus();
}

bool CViewSection::CreateDrawing() {
    CTamselCadDoc* project = Project();
    const std::string& log = GetModuleInfo().logFile;
    const CRealRect area = project != nullptr ? SectionArea(*project) : CRealRect(-2, -2, 7, 2);
    const CScreenMetrics m = GetScreenMetrics();
    // The drawing takes half the screen width, less borders: at 1920 wide with 4-pixel edges this
    // gives 960 - (8 + 20) = 932.
    const int width = m.screenWidth / 2 - (2 * m.edgeWidth + 20);
    // Full screen height, less borders, caption, a margin and three menu-button rows.
    int height = m.screenHeight - 2 * m.edgeHeight - m.captionHeight - 20 - 3 * m.menuButtonHeight;
    // The section keeps its proportions at the chosen width.
    if (area.Width() / width != area.Height() / height)
        height = static_cast<int>(std::trunc(width * area.Height() / area.Width()));
    // Logged before the colour table and size checks, so a failed attempt still leaves its size in
    // the log.
    LogPrintf(log, 1, "Try to create a off-screen bitmap. (virtical section, %dx%d, %dbpp)", width,
              height, 8);
    // Without a project there is no palette to load, so the check passes.
    const bool table =
        project == nullptr || SetColorTable(project->m_paletteAndColorRefs.GetPaletteEntries());
    if (!table || width <= 0 || height <= 0) {
        LogErrorEntry(log, __FILE__, __LINE__,
                      !table ? "Failed to get the color table on CDibPalette. "
                             : "Failed to create the CDib. ");
        // The close is posted rather than done here, so the view is not torn down while OnUpdate
        // is still running on it.
        GetMessageQueue().PostMessage(*this, WM_CLOSE);
        return false;
    }
    SetDrawing(area, CSize(width, height));
    ScrollToPosition(CPoint(0, GetViewport().GetMaxScrollPosition().y));  // the ground in view
    return true;
}

void CViewSection::OnRender(CDrawContext& dc) {
    if (CTamselCadDoc* project = Project())
        DrawSection(*project, GetViewport(), dc);
    else
        CView::OnRender(dc);
}

void CViewSection::OnUserMessage(CPostedMessage& message) {
    CTamselCadDoc* project = Project();
    // Only the three user messages below are handled; any other posted message is ignored.
    if (message.IsUserMessage(ViewMessage::refreshMenus)) {
        RefreshMenus();
    } else if (message.IsUserMessage(ViewMessage::showLevel)) {
        if (project != nullptr)
            SelectLevel(*project, static_cast<int>(message.lParam));
        OnUpdate(nullptr, 1, nullptr);
    } else if (message.IsUserMessage(ViewMessage::applyLevelRecord)) {
        // Take hands the record over to this unique_ptr, which frees it at the end of this branch
        // whether or not it is applied.
        std::unique_ptr<CLevelCollection> record = message.Take<CLevelCollection>();
        // The view redraws only when ApplyLevelValues reports that the values were applied.
        if (project != nullptr && record != nullptr &&
            ApplyLevelValues(*project, record->m_dHeight, record->m_bFloorArea))
            LevelsChanged();
    }
}

int CViewSection::GetSelectedLevel() const {
    const CTamselCadDoc* project = Project();
    return project != nullptr ? SelectedLevel(*project) : -1;
}

void CViewSection::RefreshMenus() {
    RefreshViewMenus(*this, m_menu);
    RefreshPalette();
}

void CViewSection::RefreshPalette() {
    if (m_palette != nullptr)
        m_palette->Refresh();
}

void CViewSection::OnActivateView(bool activate, CView* /*activateView*/, CView* deactivateView) {
    if (!activate) {
        if (m_palette != nullptr)
            m_palette->hide();
        return;
    }
    // The palette is created on the first activation only. Its hooks post to the view's queue
    // instead of acting directly, so palette actions run later through OnUserMessage or the
    // command range.
    if (m_palette == nullptr) {
        CSectionPalette::Hooks hooks;
        hooks.project = [this]() -> const CTamselCadDoc* { return Project(); };
        hooks.viewShown = [this] { return !isHidden(); };  // the frame shows it as its view
        hooks.postCommand = [this](unsigned id) { GetMessageQueue().PostCommand(*this, id); };
        hooks.selectLevel = [this](int level) { PostUserMessage(ViewMessage::showLevel, level); };
        hooks.applyLevel = [this](double height, int floorArea) {
            auto record = std::make_unique<CLevelCollection>();
            record->m_dHeight = height;
            record->m_bFloorArea = floorArea;
            GetMessageQueue().PostUserMessage(*this, ViewMessage::applyLevelRecord,
                                              std::move(record));
        };
        // A view with no parent frame owns the palette itself.
        QWidget* owner = GetParentFrame() != nullptr ? static_cast<QWidget*>(GetParentFrame())
                                                     : static_cast<QWidget*>(this);
        m_palette = new CSectionPalette(owner, std::move(hooks));
        m_palette->RestorePlacement();
    }
    m_palette->show();
    // Reactivating the view that was just deactivated skips the refresh.
    if (deactivateView != this)
        m_palette->Refresh();
}

// Any event the interaction handler consumes may change the selection, so the palette is
// refreshed.
void CViewSection::OnEventConsumed(const CToolEvent& /*event*/) {
    RefreshPalette();
}

// A hit on a level gives insert, delete, add-on-top and properties; a miss gives add-on-top alone.
CMenu CViewSection::ContextMenu(bool levelHit) {
    CMenu menu;
    if (levelHit) {
        menu.AppendItem(ID_LEVEL_INSERT, "この下に層を挿入(&I)");
        menu.AppendItem(ID_LEVEL_DELETE, "層の削除(&D)");
    }
    menu.AppendItem(ID_LEVEL_ADD_TOP, "最上部に層を追加(&A)");
    if (levelHit)
        menu.AppendItem(ID_LEVEL_PROPERTIES, "プロパティ(&P)");
    return menu;
}

void CViewSection::SelectAt(const CRealPoint& point) {
    if (CTamselCadDoc* project = Project()) {
        SelectLevel(*project, HitTestLevel(*project, point));
        InvalidateDrawing();
    }
}

bool CViewSection::CLevelPicker::HandleEvent(const CToolEvent& event) {
    if (event.kind == ToolEventKind::leftUp) {
        m_view.SelectAt(event.world);
        return true;
    }
    if (event.kind == ToolEventKind::rightUp) {
        m_view.SelectAt(event.world);
        // The selection is made first, so GetSelectedLevel reflects the clicked level when the
        // menu is chosen.
        m_view.ShowContextMenu(ContextMenu(m_view.GetSelectedLevel() >= 0), event.point);
        return true;
    }
    return false;
}

// RunLevelCommand returns whether the levels changed; only then is the drawing rebuilt.
void CViewSection::OnLevelCommand(unsigned id) {
    CTamselCadDoc* project = Project();
    if (project != nullptr && RunLevelCommand(*project, id))
        LevelsChanged();
}

void CViewSection::LevelsChanged() {
    OnUpdate(nullptr, 1, nullptr);
}

// Posted, so the menus refresh after the window has finished showing.
void CViewSection::OnShowWindow(bool show) {
    if (show)
        PostUserMessage(ViewMessage::refreshMenus);
}
