// Fitting the drawing onto the printer's page.
#include <gtest/gtest.h>

#include "document/DocumentTestSupport.h"
#include "support/PaperSize.h"

namespace {

constexpr double kTolerance = 1e-9;

TEST(PrintLayout, AnEmptyDrawingOnTheDefaultA3SheetPrintsAtOneToOneHundred) {
    CTamselCadDoc doc;
    EXPECT_EQ(doc.m_dPrintScale, 50.0);
    doc.RecalcPrintLayout();
    // A3 across: 420 x 297 mm with 10 mm margins leaves 400 x 277 mm.
    const C3DBox& paper = doc.m_printLayout[CTamselCadDoc::printPaper];
    EXPECT_NEAR(paper.GetMax().x, 0.42, kTolerance);
    EXPECT_NEAR(paper.GetMax().y, 0.297, kTolerance);
    const C3DBox& area = doc.m_printLayout[CTamselCadDoc::printArea];
    EXPECT_NEAR(area.GetMin().x, 0.01, kTolerance);
    EXPECT_NEAR(area.GetMax().y, 0.287, kTolerance);
    // The 20 m minimum square, widened to 0.277/0.4 and by 1.2, is 34.66 m across: 1:86.6,
    // raised to 1:100, so the extent becomes 40 m across, centred on the origin.
    EXPECT_NEAR(doc.m_dPrintScale, 100.0, kTolerance);
    const C3DBox& extent = doc.m_printLayout[CTamselCadDoc::printExtent];
    EXPECT_NEAR(extent.GetMin().x, -20.0, kTolerance);
    EXPECT_NEAR(extent.GetMax().x, 20.0, kTolerance);
    EXPECT_NEAR(extent.GetMax().y, 20.0 * 0.277 / 0.4, kTolerance);
}

TEST(PrintLayout, TheExtentFollowsTheDrawingAndTheScaleSteps) {
    struct Case {
        double width;  // of a building standing from the origin, 5 m deep
        double scale;
    };
    // width x 1.2 / 0.4 m before rounding up to the next step; 1:1000 and beyond stay.
    const Case cases[] = {{30.0, 100.0},  {60.0, 200.0},   {100.0, 300.0},
                          {160.0, 500.0}, {300.0, 1000.0}, {500.0, 1500.0}};
    for (const Case& c : cases) {
        CTamselCadDoc doc;
        CLevelCollection& level = AddLevel(doc);
        SetRectangle(AddElement(level, ELEMENT_KIND_SPACE, 1), 0.0, 0.0, c.width, 5.0);
        doc.RecalcPrintLayout();
        SCOPED_TRACE(c.width);
        EXPECT_NEAR(doc.m_dPrintScale, c.scale, 1e-6);
        const C3DBox& extent = doc.m_printLayout[CTamselCadDoc::printExtent];
        EXPECT_NEAR(extent.Centre().x, c.width / 2.0, 1e-9);
        EXPECT_NEAR(extent.Centre().y, 2.5, 1e-9);
        EXPECT_NEAR(extent.Aspect(), 0.277 / 0.4, 1e-9);
    }
}

TEST(PrintLayout, ThePrintersPaperAndMarginsWin) {
    CTamselCadDoc doc;
    doc.m_printPage.m_devMode = MakeDevMode(9, DMORIENT_PORTRAIT);  // A4 upright
    doc.m_printPage.m_rcMargins = CRect(500, 1500, 2500, 3500);     // left, top, right, bottom
    CLevelCollection& level = AddLevel(doc);
    auto line = doc.CreateGuideLine();
    line->m_start = C3DPoint(-40.0, 0.0, 0.0);
    line->m_end = C3DPoint(-10.0, 60.0, 0.0);
    level.m_guideLines.push_back(std::move(line));
    doc.RecalcPrintLayout();
    const C3DBox& paper = doc.m_printLayout[CTamselCadDoc::printPaper];
    EXPECT_NEAR(paper.GetMax().x, 0.210, kTolerance);
    EXPECT_NEAR(paper.GetMax().y, 0.297, kTolerance);
    const C3DBox& area = doc.m_printLayout[CTamselCadDoc::printArea];
    EXPECT_NEAR(area.GetMin().x, 0.005, kTolerance);
    EXPECT_NEAR(area.GetMin().y, 0.035, kTolerance);
    EXPECT_NEAR(area.GetMax().x, 0.185, kTolerance);
    EXPECT_NEAR(area.GetMax().y, 0.282, kTolerance);
    EXPECT_EQ(doc.m_printLayout[CTamselCadDoc::printWorkArea].GetMax().y, area.GetMax().y);
    // 60 m high on a 0.247 m high area: 72 m x 1.2 ... the height decides; 1:300 holds it.
    const C3DBox& extent = doc.m_printLayout[CTamselCadDoc::printExtent];
    EXPECT_NEAR(extent.Centre().x, -25.0, 1e-9);
    EXPECT_NEAR(extent.Centre().y, 30.0, 1e-9);
    EXPECT_NEAR(doc.m_dPrintScale, 300.0, 1e-6);
}

}  // namespace
