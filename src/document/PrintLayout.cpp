// Fitting the drawing onto the printer's page: the drawing's extent, widened to the page's
// proportions with a margin, at the first usual scale (1:50, 1:100, ...) that holds it.
#include "TamselCadDoc.h"

#include "geometry/3DLineEx.h"
#include "support/PaperSize.h"

namespace {

// The smallest extent printed, in metres: a lone element is shown with its surroundings.
constexpr double kMinExtent = 20.0;
constexpr double kExtentMargin = 1.2;
constexpr double kScaleSteps[] = {50.0, 100.0, 200.0, 300.0, 500.0, 1000.0};

// Stretches one axis of the box to at least `minimum` about its centre.
void EnsureMinimumSize(C3DBox& box, double minimum) {
    const C3DPoint low = box.GetMin();
    const C3DPoint high = box.GetMax();
    const C3DPoint centre = box.Centre();
    double x1 = low.x, x2 = high.x, y1 = low.y, y2 = high.y;
    if (high.x - low.x < minimum) {
        x1 = centre.x - minimum / 2.0;
        x2 = centre.x + minimum / 2.0;
    }
    if (high.y - low.y < minimum) {
        y1 = centre.y - minimum / 2.0;
        y2 = centre.y + minimum / 2.0;
    }
    box.Set(x1, y1, low.z, x2, y2, high.z);
}

double Width(const C3DBox& box) {
    return box.GetMax().x - box.GetMin().x;
}

}  // namespace

bool CTamselCadDoc::GetDrawingExtent(C3DBox& extent) const {
    bool first = true;
    for (const auto& level : m_levels) {
        for (const auto& element : level->m_elements) {
            for (int i = 0; i < element->m_polygon.GetCount(); ++i) {
                extent.Extend(*element->m_polygon.GetPoint(i), first);
                first = false;
            }
        }
        for (const auto& line : level->m_guideLines) {
            extent.Extend(line->m_start, first);
            extent.Extend(line->m_end, false);
            first = false;
        }
    }
    return !first;
}

void CTamselCadDoc::RecalcPrintLayout() {
    C3DBox extent;
    GetDrawingExtent(extent);
    // The layout is a plan: only x and y matter.
    extent.Set(extent.GetMin().x, extent.GetMin().y, 0.0, extent.GetMax().x, extent.GetMax().y,
               0.0);

    PaperSizeMm paper = m_printPage.GetPaperSize();
    if (paper.width == 0 || paper.height == 0)
        paper = PaperSize(m_nPaperSize, DMORIENT_LANDSCAPE);

    const double paperWidth = paper.width * 0.001;
    const double paperHeight = paper.height * 0.001;
    const CRect& margins = m_printPage.m_rcMargins;  // hundredths of a millimetre
    m_printLayout[printPaper].Set(0.0, 0.0, 0.0, paperWidth, paperHeight, 0.0);
    C3DBox& area = m_printLayout[printArea];
    area.Set(margins.left * 0.00001, margins.bottom * 0.00001, 0.0,
             paperWidth - margins.right * 0.00001, paperHeight - margins.top * 0.00001, 0.0);
    m_printLayout[printWorkArea] = area;

    EnsureMinimumSize(extent, kMinExtent);
    const double areaWidth = Width(area);
    if (areaWidth <= 0.0) {
        // Margins that leave no page: keep the extent and the current scale rather than divide
        // by nothing.
        m_printLayout[printExtent] = extent;
        return;
    }
    extent.FitAspect(area.Aspect(), true);
    extent.Enlarge(kExtentMargin);
    double scale = Width(extent) / areaWidth;
    for (double step : kScaleSteps) {
        if (step >= scale) {
            extent.Enlarge(step / scale);
            extent.FitAspect(area.Aspect(), true);
            scale = Width(extent) / areaWidth;
            break;
        }
    }
    m_dPrintScale = scale;
    m_printLayout[printExtent] = extent;
}
