// The section view's drawing and hit test, without any toolkit: the stack of levels from level 0
// upward, the ground line, and which level a point of the section lies on.
#pragma once

#include "framework/DrawContext.h"
#include "framework/RealPoint.h"
#include "framework/Viewport.h"

class CTamselCadDoc;

// The width of a level's band, metres from x = 0.
inline constexpr double kSectionBandWidth = 4.0;

// The world the section shows: x from -2 to 7 m, heights from -2 m to 2 m above the top level.
CRealRect SectionArea(const CTamselCadDoc& document);

// Draws the section of `document` in drawing pixels: white, the selected (marked) level's band
// in pale blue, the ground line with "0.00", each level's top line with "↓<name>  高さ:<height>"
// and the top's height above the ground (two decimals in millimetre mode -3, five otherwise).
void DrawSection(const CTamselCadDoc& document, const CViewport& viewport, CDrawContext& dc);

// The level whose band holds `point` (x within 0 ... 4 m, each bound with 1e-9 of slack; a point
// on the boundary of two levels belongs to the lower one); -1 for none.
int HitTestLevel(const CTamselCadDoc& document, const CRealPoint& point);
