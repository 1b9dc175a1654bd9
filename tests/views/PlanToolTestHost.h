// What the plan view gives its drawing tools, as plain fields: a 40 m square drawing on 400
// pixels, the level, the snap flags, the tool step, the rubber band and what the tools asked for.
#pragma once

#include <string>
#include <vector>

#include "document/TamselCadDoc.h"
#include "framework/Viewport.h"
#include "geometry/3DLine.h"
#include "geometry/3DPolyline.h"
#include "views/PlanToolHost.h"

class CTestToolHost : public CPlanToolHost {
public:
    explicit CTestToolHost(CTamselCadDoc& doc) : m_doc(doc) {
        // 40 m × 40 m on 400 × 400 pixels: 0.1 m a pixel, the snap window 1 m each way.
        m_viewport.SetDrawing(CRealRect(-10.0, -10.0, 30.0, 30.0), CSize(400, 400));
    }
    CTamselCadDoc* GetProject() const override { return &m_doc; }
    int GetCurrentLevel() const override { return level; }
    const CViewport& GetViewport() const override { return m_viewport; }
    std::uint32_t GetSnapFlags() const override { return snapFlags; }
    std::uint32_t GetDisplayFlags() const override { return 0x1810000; }
    int GetToolStep() const override { return step; }
    void SetToolStep(int s) override { step = s; }
    C3DLine& RubberBand() override { return band; }
    C3DPolyline& PointList() override { return points; }
    void SetToolTipText(std::string text) override { tip = std::move(text); }
    void RepaintFeedback() override { ++repaints; }
    void RenderAgain() override { ++renders; }
    void ShowToolContextMenu(CPoint, bool elementItems) override { menus.push_back(elementItems); }
    bool IsPolygonEditEnabled() const override { return false; }
    void SetPickCross(const CRealPoint& point) override { cross = point; }
    void EndGridPointPicking() override { picking = false; }

    int level = 1;
    std::uint32_t snapFlags = 0;
    int step = 0;
    C3DLine band;
    C3DPolyline points;
    std::string tip;
    int repaints = 0;
    int renders = 0;
    std::vector<bool> menus;
    CRealPoint cross;
    bool picking = true;

private:
    CTamselCadDoc& m_doc;
    CViewport m_viewport;
};
