// What the drawing tools need of the plan view: the project and the level shown, the mapping,
// the snap and display switches, the shape under construction, and ways to show what changed.
// The plan view implements it; tests drive the tools through a plain one.
#pragma once

#include <cstdint>
#include <string>

#include "framework/DeviceTypes.h"
#include "framework/RealPoint.h"

class CTamselCadDoc;
class CViewport;
class C3DLine;
class C3DPolyline;

class CPlanToolHost {
public:
    virtual ~CPlanToolHost() = default;

    virtual CTamselCadDoc* GetProject() const = 0;
    // -1 while the project has no level.
    virtual int GetCurrentLevel() const = 0;
    virtual const CViewport& GetViewport() const = 0;
    virtual std::uint32_t GetSnapFlags() const = 0;
    virtual std::uint32_t GetDisplayFlags() const = 0;

    // 0: no shape started; 1: a shape under construction.
    virtual int GetToolStep() const = 0;
    virtual void SetToolStep(int step) = 0;
    // The shape under construction: the rubber band from the first point to the cursor, and
    // the points clicked so far with the one following the cursor.
    virtual C3DLine& RubberBand() = 0;
    virtual C3DPolyline& PointList() = 0;
    virtual void SetToolTipText(std::string text) = 0;

    // The rubber band moved: paint the picture again with it, without rendering.
    virtual void RepaintFeedback() = 0;
    // The project or a selection changed: render the picture again.
    virtual void RenderAgain() = 0;
    // The context menu at `point` (window pixels); `elementItems`: with the items of the
    // selected element or guide line.
    virtual void ShowToolContextMenu(CPoint point, bool elementItems) = 0;
    // While the grid's reference point is picked: where the cross is drawn, and the end of the
    // picking.
    virtual void SetPickCross(const CRealPoint& point) = 0;
    virtual void EndGridPointPicking() = 0;
    // "Enable Polygon Edit" of the settings file, handed to the space dialog.
    virtual bool IsPolygonEditEnabled() const = 0;
};
