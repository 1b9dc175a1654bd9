// The plan view: one level of the building in plan, in the colours of the drawing tool in use,
// with zoom and scrolling over a drawing of the project's drawing area.
//
// The drawing at 100 % is about a screen large and has the aspect of the drawing area (the
// first rectangle of the document's print layout); each zoom step makes it larger. The picture
// is rendered by RenderPlan (PlanRender.h) for the visible part only. The view keeps one centre
// and one zoom in the document, written after scrolls and size changes and taken back whenever
// a project is opened. The drawing tools themselves come with their own classes; the view holds
// the state they share (current tool, step, the shape under construction) and draws it.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/PlanPalette.h"
#include "framework/Menu.h"
#include "framework/View.h"
#include "geometry/3DLine.h"
#include "geometry/3DPolyline.h"
#include "views/PlanDrawingSize.h"
#include "views/PlanGridPointPicker.h"
#include "views/PlanLayers.h"
#include "views/PlanTool.h"
#include "views/PlanToolHost.h"

class CTamselCadDoc;

class CViewPlan : public CView, public CPlanToolHost {
public:
    // The layout profile's section and key of the background colour (a palette index).
    static constexpr const char* kProfileSection = "ViewPlan";
    static constexpr const char* kBackgroundKey = "BackgroundColorNumber";
    static constexpr int kDefaultBackground = 255;
    // The special mode while the grid's reference point is being picked.
    static constexpr int kModePickGridReference = 25090;

    CViewPlan();
    ~CViewPlan() override;

    // Reads the background colour from the layout profile, then starts over on the document.
    void OnInitialUpdate() override;
    // Hint 0 renders again and refreshes the menus; hint 1 starts over on the document (its
    // level, drawing area, stored centre and zoom).
    void OnUpdate(CDocumentObserver* sender, long hint, CObject* hintObject) override;
    // Creates the plan palette on the first activation, shows it while the view is active.
    void OnActivateView(bool activate, CView* activateView, CView* deactivateView) override;
    CPlanPalette* GetPalette() const { return m_palette.data(); }
    CMenu* GetViewMenu() override { return &m_menu; }
    // 1 refreshes the menus; 2 shows the level in the second parameter; 4 takes the grid handed
    // over with the message into the document.
    void OnUserMessage(CPostedMessage& message) override;

    // The level shown; -1 while the project has none.
    int GetCurrentLevel() const override { return m_nCurrentLevel; }
    // When the view is the frame's active one: the level pop-up rebuilt, the menu on the frame.
    void RefreshMenus();

    double GetZoom() const { return GetViewport().GetZoom(); }
    // The drawing's size at 100 %; (0, 0) before the first drawing.
    CSize GetBaseSize() const { return m_baseSize; }
    bool HasDrawing() const { return m_bHasDrawing; }
    // The drawing area (metres) and how many metres one pixel of the drawing spans.
    const CRealRect& GetDrawingArea() const { return m_drawingArea; }
    CRealSize GetMetresPerPixel() const { return m_metresPerPixel; }
    // A zoom in percent, clamped to 100 ... 800, about the centre of what is visible.
    void ApplyZoom(double zoom);
    int GetBackgroundColorNumber() const { return m_nBackground; }

    std::uint32_t GetDisplayFlags() const override { return m_nDisplayFlags; }
    void SetDisplayFlags(std::uint32_t flags);

    // The tool state the drawing tools share.
    unsigned GetCurrentTool() const { return m_nCurrentTool; }
    // Makes `tool` current (the cross-hair cursor for any but the neutral tool) and renders.
    void SetCurrentTool(unsigned tool);
    int GetToolStep() const override { return m_nToolStep; }
    void SetToolStep(int step) override;
    int GetSpecialMode() const { return m_nSpecialMode; }
    void SetSpecialMode(int mode);
    // The shape under construction, drawn over the picture while the tool step is 1.
    C3DLine& RubberBand() override { return m_rubberBand; }
    C3DPolyline& PointList() override { return m_pointList; }
    // Where the cross is drawn while the grid's reference point is picked.
    void SetPickCross(const CRealPoint& point) override;
    std::uint32_t GetSnapFlags() const override { return m_nSnapFlags; }
    // The tool tip's text; empty: no tip.
    const std::string& GetToolTipText() const { return m_strToolTip; }
    void SetToolTipText(std::string text) override { m_strToolTip = std::move(text); }

    // What the drawing tools see of the view (PlanToolHost.h).
    CTamselCadDoc* GetProject() const override { return Project(); }
    const CViewport& GetViewport() const override { return CView::GetViewport(); }
    void RepaintFeedback() override { Invalidate(); }
    void RenderAgain() override { Render(); }
    void ShowToolContextMenu(CPoint point, bool elementItems) override;
    void EndGridPointPicking() override { SetSpecialMode(0); }
    bool IsPolygonEditEnabled() const override;
    // The current tool's handler, or the grid point picker while it runs; null for the
    // neutral tool.
    CInteractionHandler* GetInteractionHandler() const override;

protected:
    // The size asked for at 100 %: the screen less the frame around the view.
    virtual CSize InitialDrawingRequest() const;

    void OnRender(CDrawContext& dc) override;
    void OnDraw(CDrawContext& dc) override;
    void OnShowWindow(bool show) override;
    void OnSize(int cx, int cy) override;
    void OnScrolled() override;
    bool viewportEvent(QEvent* event) override;
    // Every mouse event shows the cursor's position in the palette before the tool sees it.
    void RelayToolTip(const CToolEvent& event) override;
    void OnEventConsumed(const CToolEvent& event) override;

private:
    CTamselCadDoc* Project() const;
    int LevelCount() const;
    // The level clamped to the levels there are: -1 without levels.
    int ClampLevel(int level) const;

    // Starts over on the document: level, drawing at 100 %, stored zoom and centre, render.
    void Reinitialise();
    // Makes the drawing for a requested size at `zoom`: the drawing area, the size widened to
    // its aspect, the colour table. Logs the attempt; a failure is logged with its reason and
    // the view is asked to close. False on failure.
    bool CreateDrawing(CSize requested, double zoom);
    void FailDrawing(const char* sourceFile, int line, const char* reason);
    // Renders the picture again: at once while the view shows, else at its next paint.
    void Render();
    // Stores the centre of what is visible and the zoom in the document.
    void StorePosition();

    void RegisterCommands();
    void RegisterToolCommands();
    void OnToolCommand(unsigned id);
    void OnCancel();
    void OnDelete();
    void OnProperties();
    void OnArrayCopy();
    void OnDeleteAll();
    void OnGridProperties();
    void OnZoomUpdate(CCmdUI& cmdUI) const;

    CMenu m_menu;
    int m_nCurrentLevel = 0;
    CSize m_baseSize;
    CRealRect m_drawingArea;
    CRealSize m_metresPerPixel;
    bool m_bHasDrawing = false;
    int m_nBackground = kDefaultBackground;
    std::string m_strToolTip;
    std::uint32_t m_nDisplayFlags = kPlanDisplayDefault;
    // Set while the view starts over, so that scrolls and size changes store no position.
    bool m_bReinitialising = false;

    int m_nSpecialMode = 0;
    unsigned m_nCurrentTool;
    int m_nToolStep = 0;
    std::uint32_t m_nSnapFlags = 7;  // grid, guide lines, walls
    CRealPoint m_pickCross;
    C3DLine m_rubberBand;
    C3DPolyline m_pointList;
    std::unique_ptr<CPlanTool> m_tool;  // null for the neutral tool
    CPlanGridPointPicker m_picker{*this};
    // Its parent is the frame, beside which it floats; the view deletes it.
    QPointer<CPlanPalette> m_palette;
};
