// The plan's drawing in pixels: how large it is at 100 %, how it keeps the aspect of the drawing
// area, and the steps of its zoom.
#pragma once

#include "framework/DeviceTypes.h"
#include "framework/RealPoint.h"

// The window-frame measures the size at 100 % leaves room for (pixels).
struct CPlanFrameMetrics {
    int edgeWidth = 2;
    int edgeHeight = 2;
    int captionHeight = 0;
    int menuButtonHeight = 0;
};

// The drawing at 100 % fills the screen less the frame around the view: width = screen width -
// 20 - 2 edges, height = screen height - 2 edges - caption - 20 - 3 menu buttons.
CSize InitialPlanDrawingSize(CSize screen, const CPlanFrameMetrics& metrics);

// Whether the area (metres) can be drawn: both sides finite and above 0.
bool IsDrawableArea(const CRealRect& area);

// The requested size grown on one side so that it has the area's aspect: the width when the
// request is relatively higher than the area, else the height; never smaller than asked.
// The request itself for an area that cannot be drawn.
CSize FitDrawingToArea(CSize requested, const CRealRect& area);

// Whether a picture of that size can be made: at least 2 pixels each way and no more than a
// 32-bit size holds at 8 bits a pixel.
bool IsDrawableSize(CSize size);

// Zoom in percent; a zoom that is no number counts as 100.
inline constexpr double kPlanZoomMin = 100.0;
inline constexpr double kPlanZoomMax = 800.0;
double ClampPlanZoom(double zoom);
// One step in: +50 below 300, else +100; one step out: -50 at 300 or below, else -100; both
// clamped to 100 ... 800.
double PlanZoomIn(double zoom);
double PlanZoomOut(double zoom);
