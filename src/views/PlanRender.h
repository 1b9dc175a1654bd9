// The picture of one level of the project in plan, as the plan view shows it: the background,
// then the layers of the active tool (PlanLayers.h), drawn through a drawing context in the
// drawing pixels of a viewport. It knows no window and no toolkit; the view hands it the
// context of its off-screen image and tests hand it a recording one.
#pragma once

#include <cstdint>

#include "framework/ColorRef.h"
#include "framework/DeviceTypes.h"
#include "framework/RealPoint.h"

class CBuildingElement;
class CDrawContext;
class CTamselCadDoc;
class CViewport;

// The height of the number labels (metres), and how far each label sits below its text point.
inline constexpr double kPlanLabelHeight = 0.3;
inline constexpr double kPlanLabelDrop = 0.15;
// The markers at the wall ends (metres).
inline constexpr double kPlanWallEndRadius = 0.1;
// The slope marking of a roof: an arrow pointing down the slope whose head is kPlanSlopeMarkSize
// long and opens kPlanSlopeMarkAngle to each side.
inline constexpr double kPlanSlopeMarkAngleDegrees = 20.0;
inline constexpr double kPlanSlopeMarkSize = 0.3;

struct CPlanRenderOptions {
    // The colour the picture is filled with first; CLR_NONE: none.
    COLORREF background = CLR_NONE;
    // The drawing pixels that are wanted; what lies wholly outside is not drawn. Empty: the
    // whole drawing.
    CRect area;
};

// Draws level `level` of `project` as the tool `tool` (a command id 25600 ... 25616) shows it,
// with the grid and guide lines that `displayFlags` asks for, in the drawing pixels of
// `viewport`. A level that the project does not have draws only the background, and a layer
// whose level offset leads outside the levels is skipped.
void RenderPlan(const CTamselCadDoc& project, int level, unsigned tool, std::uint32_t displayFlags,
                const CViewport& viewport, CDrawContext& dc,
                const CPlanRenderOptions& options = {});

// The colour of an element's number label: walls and foundations, roofs, windows, doors, and
// floors and ceilings other than earth floors by their thermal transmittance (none grey, one black,
// anything else blue), pink for split pieces; every other kind black.
COLORREF PlanLabelColor(const CBuildingElement& element);

// The roof's slope marking in `pen`: an arrow from beside the roof's centroid down the slope.
// Nothing for a roof without a plane or a level one.
void DrawRoofSlopeMark(CDrawContext& dc, const CBuildingElement& roof, COLORREF pen,
                       const CRect& deviceRect, const CRealRect& worldRect);
