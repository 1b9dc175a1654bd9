/*
 * Runs the plan view: its commands, its off-screen drawing, its rendering, and the traffic between
 * the drawing tools, the palette and the document. A project load or first update runs
 * Reinitialise. It makes a drawing at 100 % to learn the base size, then applies the zoom and
 * centre stored in the document. Each later zoom makes a new drawing scaled from that base size
 * and writes the position back. Render is skipped while the view restarts, is hidden or has no
 * drawing; the tools' overlays are painted separately in OnDraw. Level changes and grid edits
 * arrive as posted user messages, so palette hooks and dialogs share one path into the document.
 */
#include "ViewPlan.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "document/AuxiliaryEditor.h"
#include "document/ElementEditor.h"
#include "document/TamselCadDoc.h"
#include "framework/DrawContext.h"
#include "framework/MainWindow.h"
#include "framework/ModuleInfo.h"
#include "framework/UiServices.h"
#include "model/Grid.h"
#include "support/Log.h"
#include "support/Profile.h"
#include "views/CommandIds.h"
#include "views/PlanEditCommands.h"
#include "views/PlanRender.h"
#include "views/PlanSelection.h"
#include "views/Resources.h"
#include "views/ScreenMetrics.h"
#include "views/Snapping.h"
#include "views/ViewMenus.h"
#include "views/ViewMessages.h"

namespace {

// Clears a flag when the scope ends, however it ends.
class CFlagScope {
public:
    // Sets the flag on construction; the destructor clears it on every exit, early returns
    // included.
    explicit CFlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CFlagScope() { m_flag = false; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& m_flag;
};

// Only x and y of the print extent's box are used; its z range is dropped.
CRealRect PlanArea(const CTamselCadDoc& project) {
    const C3DBox& extent = project.m_printLayout[CTamselCadDoc::printExtent];
    return CRealRect(extent.GetMin().x, extent.GetMin().y, extent.GetMax().x, extent.GetMax().y);
}

// The result is cut to what fits the 96-byte buffer; snprintf always terminates it.
std::string FormatZoomText(const char* format, double from, double to) {
    char text[96];
    std::snprintf(text, sizeof text, format, from, to);
    return text;
}

}  // namespace

// The view starts with the neutral tool, so no tool object exists until one is chosen.
CViewPlan::CViewPlan() : m_menu(LoadMenuResource(IDR_MENU_PLAN)), m_nCurrentTool(ID_TOOL_NONE) {
    RegisterCommands();
    RegisterToolCommands();
}

void CViewPlan::RegisterCommands() {
    // XOR toggles the one display bit and keeps the others; SetDisplayFlags renders again because
    // the flags decide which guide lines show.
    AddCommand(ID_GUIDE_SHOW_LEVEL,
               [this] { SetDisplayFlags(m_nDisplayFlags ^ kPlanShowGuidesHere); });
    AddCommand(ID_GUIDE_SHOW_BELOW,
               [this] { SetDisplayFlags(m_nDisplayFlags ^ kPlanShowGuidesBelow); });
    AddUpdate(ID_GUIDE_SHOW_LEVEL, [this](CCmdUI& cmdUI) {
        cmdUI.SetCheck((m_nDisplayFlags & kPlanShowGuidesHere) != 0 ? 1 : 0);
    });
    AddUpdate(ID_GUIDE_SHOW_BELOW, [this](CCmdUI& cmdUI) {
        cmdUI.SetCheck((m_nDisplayFlags & kPlanShowGuidesBelow) != 0 ? 1 : 0);
    });

    // PlanZoomIn and PlanZoomOut give the next step; ApplyZoom clamps it and does nothing when it
    // equals the present zoom.
    AddCommand(ID_ZOOM_IN, [this] { ApplyZoom(PlanZoomIn(GetZoom())); });
    AddCommand(ID_ZOOM_OUT, [this] { ApplyZoom(PlanZoomOut(GetZoom())); });
    AddCommand(ID_ZOOM_100, [this] { ApplyZoom(100.0); });
    // All three zoom items share one update handler, which tells them apart by the command id.
    for (unsigned id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_100})
        AddUpdate(id, [this](CCmdUI& cmdUI) { OnZoomUpdate(cmdUI); });
}

void CViewPlan::OnZoomUpdate(CCmdUI& cmdUI) const {
    const double zoom = GetZoom();
    // Each item shows the zoom now and after the step. Each is enabled only with a drawing and
    // only when the step would change the zoom: at exactly 100 % the reset item is greyed.
    switch (cmdUI.m_nID) {
        case ID_ZOOM_IN:
            cmdUI.SetText(FormatZoomText("拡大 %.0f%% → %.0f%%", zoom, PlanZoomIn(zoom)));
            cmdUI.Enable(m_bHasDrawing && zoom < kPlanZoomMax);
            break;
        case ID_ZOOM_OUT:
            cmdUI.SetText(FormatZoomText("縮小 %.0f%% → %.0f%%", zoom, PlanZoomOut(zoom)));
            cmdUI.Enable(m_bHasDrawing && zoom > kPlanZoomMin);
            break;
        // Only the three zoom ids are registered for this handler, so the default case is the
        // reset to 100 %.
        default:
            cmdUI.SetText(FormatZoomText("標準 %.0f%% → 100%%", zoom, 100.0));
            cmdUI.Enable(m_bHasDrawing && zoom != 100.0);
            break;
    }
}

CTamselCadDoc* CViewPlan::Project() const {
    // Null when there is no document or it is not a project document; every caller checks for
    // this.
    return dynamic_cast<CTamselCadDoc*>(GetDocument());
}

int CViewPlan::LevelCount() const {
    // A project document gives the count; otherwise any document that is a level source; otherwise
    // none.
    if (const CTamselCadDoc* project = Project())
        return project->GetLevelCount();
    if (const CLevelSource* levels = LevelSourceOf(*this))
        return levels->GetLevelCount();
    return 0;
}

int CViewPlan::ClampLevel(int level) const {
    const int count = LevelCount();
    if (count <= 0)
        return -1;
    // With 3 levels, 5 becomes 2 and -1 becomes 0; with no levels the result is -1 whatever is
    // asked.
    return std::clamp(level, 0, count - 1);
}

void CViewPlan::OnInitialUpdate() {
    int background = kDefaultBackground;
    // The stored palette index replaces the default only when the profile holds one.
    ProfileGetInt(GetModuleInfo().layoutProfile, kProfileSection, kBackgroundKey,
                  kDefaultBackground, background);
    m_nBackground = background;
    // Hint 1 goes through OnUpdate, so the first build runs the same switch as later updates.
    OnUpdate(nullptr, 1, nullptr);
}

void CViewPlan::OnUpdate(CDocumentObserver* sender, long hint, CObject* hintObject) {
    switch (hint) {
        case 0:
            Render();
            RefreshMenus();
            break;
        case kHintProjectLoaded:
            Reinitialise();
            break;
        case kHintEditRestored:
            // The level shown may be gone; the drawing keeps its place and scale.
            m_nCurrentLevel = ClampLevel(m_nCurrentLevel);
            Render();
            RefreshMenus();
            break;
        default:
            // Hints this view does not know go to the base view.
            CView::OnUpdate(sender, hint, hintObject);
            break;
    }
}

CViewPlan::~CViewPlan() {
    // The QPointer turns null if Qt already destroyed the palette with its parent frame, so this
    // delete never touches a freed palette.
    delete m_palette.data();
}

void CViewPlan::OnActivateView(bool activate, CView* /*activateView*/, CView* deactivateView) {
    // Deactivation only hides the palette; it stays alive for the next activation.
    if (!activate) {
        if (m_palette != nullptr)
            m_palette->hide();
        return;
    }
    // The palette is built once, on the first activation. Its hooks call back into the view, so
    // they read the level, tool and selection at the moment they are called.
    if (m_palette == nullptr) {
        CPlanPalette::Hooks hooks;
        hooks.project = [this] { return Project(); };
        hooks.level = [this] { return m_nCurrentLevel; };
        hooks.tool = [this] { return m_nCurrentTool; };
        hooks.selected = [this]() -> const CBuildingElement* {
            CTamselCadDoc* project = Project();
            CLevelCollection* level =
                project != nullptr ? project->GetLevel(m_nCurrentLevel) : nullptr;
            return level != nullptr ? SingleSelectedElement(*level) : nullptr;
        };
        // Level choice and grid storage are posted, not run at once: the view handles them later
        // in OnUserMessage, after the palette's own call has returned.
        hooks.selectLevel = [this](int level) { PostUserMessage(ViewMessage::showLevel, level); };
        hooks.postCommand = [this](unsigned id) { GetMessageQueue().PostCommand(*this, id); };
        hooks.storeGrid = [this](const CGrid& grid) {
            GetMessageQueue().PostUserMessage(*this, ViewMessage::storeGrid,
                                              std::make_unique<CGrid>(grid));
        };
        // The palette floats beside the frame when there is one; without a frame the view is its
        // parent.
        QWidget* owner = GetParentFrame() != nullptr ? static_cast<QWidget*>(GetParentFrame())
                                                     : static_cast<QWidget*>(this);
        m_palette = new CPlanPalette(owner, std::move(hooks));
        m_palette->RestorePlacement();
    }
    m_palette->show();
    // Re-activating the same view skips the refresh; switching in from another view brings the
    // palette up to date.
    if (deactivateView != this)
        m_palette->Refresh();
}

void CViewPlan::RelayToolTip(const CToolEvent& event) {
    // Only mouse events carry a position worth showing; the palette may not exist before the first
    // activation.
    if (event.IsMouse() && m_palette != nullptr)
        m_palette->ShowCursor(event.world);
}

void CViewPlan::OnEventConsumed(const CToolEvent& /*event*/) {
    // After a tool has consumed an event, the palette's display may be stale.
    if (m_palette != nullptr)
        m_palette->Refresh();
}

void CViewPlan::OnUserMessage(CPostedMessage& message) {
    if (message.IsUserMessage(ViewMessage::refreshMenus)) {
        RefreshMenus();
    } else if (message.IsUserMessage(ViewMessage::showLevel)) {
        // A level the project does not have (any more) is never shown.
        m_nCurrentLevel = ClampLevel(
            static_cast<int>(std::clamp<std::int64_t>(message.lParam, INT32_MIN, INT32_MAX)));
        // Without a drawing, the full initial update builds one instead of only rendering.
        if (m_bHasDrawing)
            OnUpdate(nullptr, 0, nullptr);
        else
            OnInitialUpdate();
    } else if (message.IsUserMessage(ViewMessage::storeGrid)) {
        // The message hands over ownership of the grid; a missing grid or project drops it.
        std::unique_ptr<CGrid> grid = message.Take<CGrid>();
        CTamselCadDoc* project = Project();
        if (grid == nullptr || project == nullptr)
            return;
        project->m_grid.CopyFrom(*grid);
        // Copying into the project and then committing it makes the change one named edit.
        project->CommitEdit("グリッドの変更");
        Render();
        if (m_palette != nullptr)
            m_palette->Refresh();
    }
}

void CViewPlan::RefreshMenus() {
    // RefreshViewMenus does nothing for an inactive view, but the palette is refreshed either way.
    RefreshViewMenus(*this, m_menu);
    if (m_palette != nullptr)
        m_palette->Refresh();
}

void CViewPlan::SetDisplayFlags(std::uint32_t flags) {
    m_nDisplayFlags = flags;
    Render();
}

void CViewPlan::SetCurrentTool(unsigned tool) {
    m_nCurrentTool = tool;
    // MakePlanTool returns null for the neutral tool. Without a tool, the tip text is cleared so
    // no stale tip stays.
    m_tool = MakePlanTool(*this, tool);
    if (!m_tool)
        m_strToolTip.clear();
    viewport()->setCursor(tool != ID_TOOL_NONE ? Qt::CrossCursor : Qt::ArrowCursor);
    // The rendered picture depends on the current tool, so it is rendered again.
    Render();
}

void CViewPlan::SetToolStep(int step) {
    m_nToolStep = step;
    // The step, the special mode and the pick cross only change overlays painted in OnDraw, so a
    // repaint is enough and no render is done.
    Invalidate();
}

void CViewPlan::SetSpecialMode(int mode) {
    m_nSpecialMode = mode;
    Invalidate();
}

void CViewPlan::SetPickCross(const CRealPoint& point) {
    m_pickCross = point;
    Invalidate();
}

CSize CViewPlan::InitialDrawingRequest() const {
    const CScreenMetrics screen = GetScreenMetrics();
    CPlanFrameMetrics metrics;
    metrics.edgeWidth = screen.edgeWidth;
    metrics.edgeHeight = screen.edgeHeight;
    metrics.captionHeight = screen.captionHeight;
    metrics.menuButtonHeight = screen.menuButtonHeight;
    return InitialPlanDrawingSize(CSize(screen.screenWidth, screen.screenHeight), metrics);
}

void CViewPlan::Reinitialise() {
    // While the flag is set, Render and StorePosition do nothing, so the intermediate 100 %
    // drawing is neither rendered nor stored.
    CFlagScope reinitialising(m_bReinitialising);
    // The level is clamped first, even when there is no project.
    m_nCurrentLevel = ClampLevel(m_nCurrentLevel);
    const CTamselCadDoc* project = Project();
    if (project == nullptr) {
        RefreshMenus();
        return;
    }
    // The centre and zoom are read from the document before the new drawing exists, so they are
    // the stored values being taken back.
    const CRealPoint centre = project->m_planOrigin;
    const double zoom = project->m_planScale;
    // The drawing at 100 % fixes the base size that every later zoom scales. On failure,
    // FailDrawing has already asked the view to close.
    if (!CreateDrawing(InitialDrawingRequest(), 100.0))
        return;
    m_baseSize = GetViewport().GetDrawingSize();
    // ApplyZoom returns at once when the stored zoom is 100; otherwise it renders nothing yet
    // because the flag is still set.
    ApplyZoom(zoom);
    CentreOn(centre);
    // The flag is cleared early so that the one Render below draws; the scope's destructor clears
    // it again on the early returns.
    m_bReinitialising = false;
    Render();
    RefreshMenus();
}

bool CViewPlan::CreateDrawing(CSize requested, double zoom) {
    const CTamselCadDoc* project = Project();
    if (project == nullptr)
        return false;
    // The area is read again on each creation, so a zoom also picks up a changed print extent.
    m_drawingArea = PlanArea(*project);
    const CSize size = FitDrawingToArea(requested, m_drawingArea);
    // Metres per pixel follow per axis from the fitted size. For example, an area 40 m wide drawn
    // 800 pixels wide gives 0.05 m per pixel.
    m_metresPerPixel = CRealSize(m_drawingArea.Width() / size.cx, m_drawingArea.Height() / size.cy);
    // The drawing's whole size is logged, as large as it would be as one bitmap; only its
    // visible part is ever rendered.
    LogPrintf(GetModuleInfo().logFile, 1,
              "Try to create a off-screen bitmap. (level %d, %dx%d, %dbpp)", m_nCurrentLevel,
              size.cx, size.cy, 8);
    // The whole palette makes the colour table (a table of 512 bytes would hold only the first
    // 128 of its 256 colours).
    if (!SetColorTable(project->m_paletteAndColorRefs.GetPaletteEntries())) {
        FailDrawing(__FILE__, __LINE__, "Failed to get the color table on CDibPalette. ");
        return false;
    }
    // Both the area and the pixel size must pass before anything is set, so a failed creation
    // leaves the previous viewport drawing untouched.
    if (!IsDrawableArea(m_drawingArea) || !IsDrawableSize(size)) {
        FailDrawing(__FILE__, __LINE__, "Failed to create the CDib. ");
        return false;
    }
    SetDrawing(m_drawingArea, size, zoom);
    // The flag is set only after every step succeeded; Render, ApplyZoom and StorePosition all
    // depend on it.
    m_bHasDrawing = true;
    return true;
}

void CViewPlan::FailDrawing(const char* sourceFile, int line, const char* reason) {
    LogErrorEntry(GetModuleInfo().logFile, sourceFile, line, reason);
    // Clearing the flag stops further rendering, zooming and storing until a drawing is made
    // again.
    m_bHasDrawing = false;
    // The close is posted, not done at once, so the current call can return first.
    GetMessageQueue().PostMessage(*this, WM_CLOSE);
}

void CViewPlan::ApplyZoom(double zoom) {
    if (!m_bHasDrawing)
        return;
    // The centre is taken before the drawing is replaced, so the same world point stays in the
    // middle after the zoom.
    const CRealPoint centre = GetViewport().GetVisibleCentre();
    zoom = ClampPlanZoom(zoom);
    if (zoom == GetZoom())
        return;
    // The size is scaled from the base size, not from the present one, so steps do not compound
    // rounding. For example, base 1000×700 at 150 % gives 1500×1050. ClampToInt keeps huge
    // products within int range.
    const CSize size(ClampToInt(std::trunc(m_baseSize.cx * zoom * 0.01)),
                     ClampToInt(std::trunc(m_baseSize.cy * zoom * 0.01)));
    if (!CreateDrawing(size, zoom))
        return;
    // Centred before the render, so that only the part that will show is rendered.
    CentreOn(centre);
    OnUpdate(nullptr, 0, nullptr);
    // The new zoom and centre are written to the document.
    StorePosition();
}

void CViewPlan::Render() {
    // The drawing is marked stale even when rendering is skipped, so it is rendered when next
    // needed.
    InvalidateDrawing();
    if (m_bReinitialising || !m_bHasDrawing || !isVisible())
        return;
    if (!RenderVisiblePart())
        FailDrawing(__FILE__, __LINE__, "Failed to create the CDibSection. ");
}

void CViewPlan::StorePosition() {
    CTamselCadDoc* project = Project();
    if (m_bReinitialising || !m_bHasDrawing || project == nullptr)
        return;
    // Zooms below 100 % and a base width under 2 pixels are never stored.
    if (GetZoom() < 100.0 || m_baseSize.cx < 2)
        return;
    project->m_planOrigin = GetViewport().GetVisibleCentre();
    project->m_planScale = GetZoom();
}

void CViewPlan::OnRender(CDrawContext& dc) {
    const CTamselCadDoc* project = Project();
    CPlanRenderOptions options;
    options.background = GetTableColor(m_nBackground);
    const CPoint origin = GetOffscreenOrigin();
    // Only the off-screen part, placed at its origin in drawing pixels, is rendered.
    options.area = CRect(origin.x, origin.y, origin.x + GetOffscreen().width(),
                         origin.y + GetOffscreen().height());
    // Without a project, the area is only filled with the background colour.
    if (project == nullptr) {
        dc.FillSolidRect(options.area, options.background);
        return;
    }
    // The wait cursor is scoped to the render and goes when the method returns.
    CWaitCursor wait(GetUiServices());
    RenderPlan(*project, m_nCurrentLevel, m_nCurrentTool, m_nDisplayFlags, GetViewport(), dc,
               options);
}

void CViewPlan::OnDraw(CDrawContext& dc) {
    const CViewport& viewport = GetViewport();
    const CRect device = viewport.GetDrawingRect();
    const CRealRect& world = viewport.GetWorld();
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, PALETTERGB(0, 0, 0));
    // The shape under construction is drawn over the picture for any non-zero tool step.
    if (m_nToolStep != 0) {
        m_rubberBand.Draw(&dc, &pen, R2_COPYPEN, device, world);
        m_pointList.Draw(&dc, &pen, R2_COPYPEN, device, world);
    }
    if (m_nSpecialMode == kModePickGridReference) {
        // Two lines through the picked point across the whole visible part.
        const CPoint at = viewport.WorldToPixel(m_pickCross);
        // The scroll position and client size give the visible part in drawing pixels, so the
        // cross spans the whole visible width and height.
        const CPoint scroll = viewport.GetScrollPosition();
        const CSize client = viewport.GetClientSize();
        CSelectObjectScope select(dc, pen.GetSafeHandle());
        const int oldMode = dc.SetROP2(R2_COPYPEN);
        dc.MoveTo(CPoint(scroll.x, at.y));
        dc.LineTo(CPoint(scroll.x + client.cx, at.y));
        dc.MoveTo(CPoint(at.x, scroll.y));
        dc.LineTo(CPoint(at.x, scroll.y + client.cy));
        // SetROP2 returns 0 on failure; the old mode is restored only when it was really read.
        if (oldMode != 0)
            dc.SetROP2(oldMode);
    }
}

void CViewPlan::OnShowWindow(bool show) {
    // Posted, so the menus are refreshed after the show has finished.
    if (show)
        PostUserMessage(ViewMessage::refreshMenus);
}

// A resize or scroll moves the visible centre, which is then stored in the document.
void CViewPlan::OnSize(int /*cx*/, int /*cy*/) {
    StorePosition();
}

void CViewPlan::OnScrolled() {
    StorePosition();
}

bool CViewPlan::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The tip shows the text the current tool has set, and nothing when it has none.
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event is always handled here; returning true stops the base view from showing a tip
        // of its own.
        if (m_strToolTip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(m_strToolTip), viewport());
        return true;
    }
    return CView::viewportEvent(event);
}

// --- The drawing tools and the edit, grid and snap commands --------------------------------------

CInteractionHandler* CViewPlan::GetInteractionHandler() const {
    // While the grid reference point is being picked, the picker receives events in place of the
    // tool. The const_cast is needed because this method is const.
    if (m_nSpecialMode == kModePickGridReference)
        return const_cast<CPlanGridPointPicker*>(&m_picker);
    return m_tool.get();
}

bool CViewPlan::IsPolygonEditEnabled() const {
    // The qualified call reaches the free function of the same name rather than this member.
    return ::IsPolygonEditEnabled();
}

void CViewPlan::ShowToolContextMenu(CPoint point, bool elementItems) {
    // Guide-line items are offered only while the guide-line tool is current.
    if (const CTamselCadDoc* project = Project())
        ShowContextMenu(PlanContextMenu(*project, m_nCurrentLevel,
                                        m_nCurrentTool == ID_TOOL_GUIDE_LINE, elementItems),
                        point);
}

void CViewPlan::RegisterToolCommands() {
    // Choosing a tool covers the whole range, the neutral tool included. The update range starts
    // at the wall tool, so the neutral item gets no check mark or text.
    AddCommandRange(ID_TOOL_NONE, ID_TOOL_GUIDE_LINE, [this](unsigned id) { OnToolCommand(id); });
    AddUpdateRange(ID_TOOL_WALL, ID_TOOL_GUIDE_LINE, [this](CCmdUI& cmdUI) {
        cmdUI.SetCheck(m_nCurrentTool == cmdUI.m_nID ? 1 : 0);
        if (const CTamselCadDoc* project = Project())
            cmdUI.SetText(ToolMenuText(*project, m_nCurrentLevel, cmdUI.m_nID));
    });
    AddCommand(ID_EDIT_CANCEL_TOOL, [this] { OnCancel(); });
    AddCommand(ID_EDIT_DELETE, [this] { OnDelete(); });
    AddCommand(ID_EDIT_PROPERTIES, [this] { OnProperties(); });
    AddCommand(ID_EDIT_ARRAY_COPY, [this] { OnArrayCopy(); });
    AddCommand(ID_EDIT_DELETE_LEVEL_ALL, [this] { OnDeleteAll(); });
    AddCommand(ID_GRID_PROPERTIES, [this] { OnGridProperties(); });
    AddCommand(ID_GRID_REFERENCE, [this] {
        // Pick mode starts only with a project and a level to pick on.
        if (Project() != nullptr && m_nCurrentLevel >= 0)
            SetSpecialMode(kModePickGridReference);
    });
    const struct {
        unsigned id;
        std::uint32_t bit;
    } snaps[] = {
        {ID_SNAP_GRID, kSnapGrid}, {ID_SNAP_GUIDE, kSnapGuideLines}, {ID_SNAP_WALL, kSnapWalls}};
    for (const auto& snap : snaps) {
        // Each lambda captures its own bit by value, so each snap item toggles and checks only its
        // bit of the flags.
        const std::uint32_t bit = snap.bit;
        AddCommand(snap.id, [this, bit] { m_nSnapFlags ^= bit; });
        AddUpdate(snap.id, [this, bit](CCmdUI& cmdUI) {
            cmdUI.SetCheck((m_nSnapFlags & bit) != 0 ? 1 : 0);
        });
    }
}

void CViewPlan::OnToolCommand(unsigned id) {
    // The tool already chosen is put down: back to the neutral tool.
    const unsigned tool = id == m_nCurrentTool ? ID_TOOL_NONE : id;
    // Any shape under construction is discarded and the selections of the level are cleared before
    // the tool changes.
    m_rubberBand = C3DLine();
    m_pointList.Reset();
    m_nToolStep = 0;
    if (CTamselCadDoc* project = Project())
        if (CLevelCollection* level = project->GetLevel(m_nCurrentLevel))
            ClearSelections(*level);
    SetCurrentTool(tool);
    RefreshMenus();
}

void CViewPlan::OnCancel() {
    // Cancel first leaves pick mode; only outside it does it reach the tool, and the neutral tool
    // has nothing to cancel.
    if (m_nSpecialMode == kModePickGridReference) {
        SetSpecialMode(0);
    } else if (m_tool) {
        m_tool->Cancel();
    }
}

void CViewPlan::OnDelete() {
    CTamselCadDoc* project = Project();
    // Render and menu refresh run only when something was deleted.
    if (project != nullptr && DeleteSelected(*project, m_nCurrentLevel)) {
        Render();
        RefreshMenus();
    }
}

void CViewPlan::OnDeleteAll() {
    CTamselCadDoc* project = Project();
    // The picture is rendered again after the level was emptied, as after a single delete.
    if (project != nullptr && DeleteAllOnLevel(*project, m_nCurrentLevel)) {
        Render();
        RefreshMenus();
    }
}

void CViewPlan::OnProperties() {
    CTamselCadDoc* project = Project();
    CLevelCollection* level = project != nullptr ? project->GetLevel(m_nCurrentLevel) : nullptr;
    if (level == nullptr)
        return;
    // With the guide-line tool current, Properties edits the single selected guide line, in the
    // project's unit mode, and commits it as a named edit.
    if (m_nCurrentTool == ID_TOOL_GUIDE_LINE) {
        C3DLineEx* line = SingleSelectedGuideLine(*level);
        if (line != nullptr && GetAuxiliaryEditor().EditGuideLine(*line, project->m_nUnitMode)) {
            project->CommitEdit("補助線のプロパティ");
            Render();
        }
        return;
    }
    // The dialog of the element's kind; on OK the element has its new values and derived data.
    CBuildingElement* element = SingleSelectedElement(*level);
    if (element != nullptr && EditElementProperties(*project, m_nCurrentLevel, *element)) {
        Render();
        RefreshMenus();
    }
}

void CViewPlan::OnArrayCopy() {
    CTamselCadDoc* project = Project();
    CLevelCollection* level = project != nullptr ? project->GetLevel(m_nCurrentLevel) : nullptr;
    // Array copy needs one selected guide line; otherwise no dialog is shown.
    if (level == nullptr || SingleSelectedGuideLine(*level) == nullptr)
        return;
    CArrayCopyParameters parameters;
    if (!GetAuxiliaryEditor().EditArrayCopy(parameters, project->m_nUnitMode))
        return;
    // Rendering follows only when at least one copy was made.
    if (ArrayCopySelectedGuideLine(*project, m_nCurrentLevel, parameters) > 0) {
        Render();
        RefreshMenus();
    }
}

void CViewPlan::OnGridProperties() {
    CTamselCadDoc* project = Project();
    if (project == nullptr)
        return;
    // The dialog edits a copy, so Cancel leaves the project's grid untouched.
    auto grid = std::make_unique<CGrid>();
    grid->CopyFrom(project->m_grid);
    // Unit mode -3 is passed through; any other mode is passed as 0.
    const int unitMode = project->m_nUnitMode == -3 ? -3 : 0;
    // On OK, the copy is posted as a storeGrid message and stored by OnUserMessage, the same path
    // the palette's grid hook uses.
    if (GetAuxiliaryEditor().EditGrid(*grid, unitMode,
                                      project->m_paletteAndColorRefs.GetPaletteEntries()))
        GetMessageQueue().PostUserMessage(*this, ViewMessage::storeGrid, std::move(grid));
}
