// The drawing context's state keeping, colour resolution, device objects and the recording
// context that the drawing tests read back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/RecordingDrawContext.h"
#include "support/TextEncoding.h"

namespace {

// ClampToInt cuts toward zero, turns NaN into 0, and pins anything outside the int32 range,
// infinities included, to INT32_MAX or INT32_MIN.
TEST(ClampToInt, CutsTowardZeroAndPinsWhatDoesNotFit) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions just past a limit, such as 2147483647.9, still give exactly that limit rather than
    // wrapping.
    for (const Case& c : {Case{2.7, 2}, Case{-2.7, -2}, Case{nan, 0}, Case{inf, INT32_MAX},
                          Case{-inf, INT32_MIN}, Case{1e300, INT32_MAX}, Case{-1e300, INT32_MIN},
                          Case{2147483647.9, INT32_MAX}, Case{-2147483648.5, INT32_MIN}}) {
        EXPECT_EQ(ClampToInt(c.value), c.expected) << c.value;
    }
}

TEST(ColorRef, ResolvesPaletteIndexPaletteRelativeAndPlainColours) {
    // PALETTERGB(240, 10, 10) is 10, 10, 10 away from RGB(250, 0, 0) but 15, 10, 10 away from
    // RGB(255, 0, 0), so the nearer 250 entry wins.
    const COLORREF palette[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(250, 0, 0), RGB(0, 0, 255)};
    struct Case {
        COLORREF color;
        COLORREF expected;
    };
    for (const Case& c : {
             Case{PALETTEINDEX(3), RGB(0, 0, 255)},
             Case{PALETTEINDEX(4), RGB(0, 0, 0)},            // outside the palette
             Case{PALETTERGB(240, 10, 10), RGB(250, 0, 0)},  // nearest entry
             Case{PALETTERGB(0, 0, 200), RGB(0, 0, 255)},
             Case{RGB(1, 2, 3), RGB(1, 2, 3)},  // plain colours are taken as they are
         }) {
        EXPECT_EQ(ResolveColorRef(c.color, palette), c.expected) << std::hex << c.color;
    }
    // With an empty palette, a palette-relative colour falls back to its own RGB value.
    EXPECT_EQ(ResolveColorRef(PALETTERGB(9, 8, 7), {}), RGB(9, 8, 7));
    // Equally near entries: the first one wins.
    const COLORREF twins[] = {RGB(10, 0, 0), RGB(30, 0, 0)};
    EXPECT_EQ(NearestPaletteIndex(twins, RGB(20, 0, 0)), 0);
    // An empty palette has no nearest entry, so the index is -1.
    EXPECT_EQ(NearestPaletteIndex({}, RGB(20, 0, 0)), -1);
}

TEST(GdiObject, StockObjectsAndRecordsThatCannotBeDrawn) {
    LOGPEN pen;
    // GetObject fills a logical description of a stock object only when the kind asked for matches
    // the object.
    ASSERT_TRUE(GetObject(GetStockObject(NULL_PEN), pen));
    EXPECT_EQ(pen.lopnStyle, PS_NULL);
    LOGBRUSH brush;
    ASSERT_TRUE(GetObject(GetStockObject(HOLLOW_BRUSH), brush));
    EXPECT_EQ(brush.lbStyle, BS_HOLLOW);
    EXPECT_FALSE(GetObject(GetStockObject(HOLLOW_BRUSH), pen));  // wrong kind
    // Stock indices 9 and -1 have no object, so both give null.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);

    CPen stockPen;
    // A pen refuses a brush stock object and stays empty.
    EXPECT_FALSE(stockPen.CreateStockObject(WHITE_BRUSH));
    EXPECT_FALSE(stockPen.HasObject());

    // Each of these style values is refused with null, while a hatched brush with HS_DIAGCROSS is
    // created.
    EXPECT_EQ(CreatePenIndirect(LOGPEN{7, CPoint(1, 0), 0}), nullptr);
    EXPECT_EQ(CreateBrushIndirect(LOGBRUSH{BS_HATCHED, 0, 6}), nullptr);
    EXPECT_EQ(CreateBrushIndirect(LOGBRUSH{3, 0, 0}), nullptr);
    EXPECT_NE(CreateBrushIndirect(LOGBRUSH{BS_HATCHED, 0, HS_DIAGCROSS}), nullptr);
}

TEST(GdiObject, FaceNameIsCutAtACharacterBoundary) {
    LOGFONTA font;
    // 16 double-byte characters: 32 bytes, one more than the field holds beside its terminator.
    std::string name = "ＭＳ明朝ＭＳ明朝ＭＳ明朝ＭＳ明朝";
    // The 32-byte name is cut to 30 bytes, not 31, because 31 would split a double-byte character,
    // and the last slot keeps its terminator.
    SetFaceNameUtf8(font, name);
    EXPECT_EQ(FaceNameBytes(font).size(), 30u);
    EXPECT_EQ(GetFaceNameUtf8(font), "ＭＳ明朝ＭＳ明朝ＭＳ明朝ＭＳ明");
    EXPECT_EQ(font.lfFaceName[LF_FACESIZE - 1], '\0');

    // Raw bytes: a lead byte at the 31st place is dropped with its character.
    std::string bytes(30, 'A');
    bytes += "\x82\x60";
    SetFaceNameBytes(font, bytes);
    EXPECT_EQ(FaceNameBytes(font), std::string(30, 'A'));
    // An embedded NUL ends the name, so only "Ab" is kept.
    SetFaceNameBytes(font, std::string("Ab\0cd", 5));
    EXPECT_EQ(FaceNameBytes(font), "Ab");
}

TEST(DrawContext, SelectingHandsBackWhatItReplaces) {
    CRecordingDrawContext dc;
    HGDIOBJ red = CreatePenIndirect(LOGPEN{PS_SOLID, CPoint(2, 0), RGB(255, 0, 0)});
    HGDIOBJ hatch = CreateBrushIndirect(LOGBRUSH{BS_HATCHED, 0, HS_CROSS});
    // A new context starts with BLACK_PEN and WHITE_BRUSH, and each SelectObject returns the
    // object of the same kind that it replaces.
    HGDIOBJ previousPen = dc.SelectObject(red);
    EXPECT_EQ(previousPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(hatch), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentPen(), red);  // a brush leaves the pen alone
    // Selecting a null handle returns null and leaves the selection as it was.
    EXPECT_EQ(dc.SelectObject(HGDIOBJ()), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), red);
    EXPECT_EQ(dc.SelectObject(previousPen), red);

    // Unknown modes are refused and change nothing.
    EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    // Refused modes return 0, so after 17 and 0 the mode is still the R2_XORPEN set by the first
    // call.
    EXPECT_EQ(dc.SetROP2(17), 0);
    EXPECT_EQ(dc.SetROP2(0), 0);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.SetBkMode(3), 0);
    EXPECT_EQ(dc.SetPolyFillMode(WINDING), ALTERNATE);
    EXPECT_EQ(dc.SetPolyFillMode(0), 0);
    EXPECT_EQ(dc.SetMapMode(2), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

TEST(DrawContext, ADeletedObjectStaysValidWhereItIsSelected) {
    CRecordingDrawContext dc;
    {
        // The pen is deleted and goes out of scope while selected, yet the LineTo record still
        // carries its dash style, width 3 (as the point's x) and colour.
        CPen pen;
        ASSERT_TRUE(pen.CreatePen(PS_DASH, 3, RGB(1, 2, 3)));
        dc.SelectObject(pen);
        pen.DeleteObject();
    }
    dc.LineTo(CPoint(5, 5));
    EXPECT_EQ(dc.Records().back().state.LogPen(), (LOGPEN{PS_DASH, CPoint(3, 0), RGB(1, 2, 3)}));
}

TEST(DrawContext, SaveAndRestoreLevels) {
    CRecordingDrawContext dc;
    // SaveDC returns the new depth, starting at 1; RestoreDC(-1) drops the latest level, and a
    // positive n restores that level and drops every level above it.
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.SetTextColor(RGB(1, 1, 1));
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetTextColor(RGB(2, 2, 2));
    EXPECT_EQ(dc.SaveDC(), 3);
    dc.SetTextColor(RGB(3, 3, 3));

    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetTextColor(), RGB(2, 2, 2));
    EXPECT_FALSE(dc.RestoreDC(3));  // dropped with the restore
    // Level 0 is refused, as is -3, which reaches past the two saved levels left.
    EXPECT_FALSE(dc.RestoreDC(0));
    EXPECT_FALSE(dc.RestoreDC(-3));
    // Level 1 holds the state saved before any colour change, which is black; afterwards nothing
    // is saved, so -1 fails.
    EXPECT_TRUE(dc.RestoreDC(1));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(DrawContext, PaletteResolvesColours) {
    CRecordingDrawContext dc;
    // With no palette selected, PALETTEINDEX(1) resolves to black.
    EXPECT_EQ(dc.ResolveColor(PALETTEINDEX(1)), RGB(0, 0, 0));
    const COLORREF palette[] = {RGB(0, 0, 0), RGB(0, 200, 0)};
    dc.SelectPalette(palette);
    EXPECT_EQ(dc.ResolveColor(PALETTEINDEX(1)), RGB(0, 200, 0));
    EXPECT_EQ(dc.ResolveColor(PALETTERGB(0, 150, 0)), RGB(0, 200, 0));
    EXPECT_EQ(dc.Records().back().value, 2);
}

TEST(RecordingDrawContext, RecordsEachCallWithTheStateInForce) {
    CRecordingDrawContext dc;
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    dc.SelectObject(font);
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(CPoint(1, 2));
    // Each LineTo record holds the current position and the end point and then moves the position,
    // so the second line starts at (3, 4).
    dc.LineTo(CPoint(3, 4));
    dc.LineTo(CPoint(5, 6));
    const CPoint triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    dc.Polygon(triangle);
    // A one-point polygon fails but is still recorded, with result false.
    EXPECT_FALSE(dc.Polygon(std::span<const CPoint>(triangle, 1)));
    dc.Ellipse(CRect(0, 0, 10, 10));
    dc.TextOut(7, 8, "北");
    dc.FillSolidRect(CRect(0, 0, 2, 2), PALETTEINDEX(5));

    std::vector<CDrawRecord> lines = dc.RecordsOf(DrawCall::lineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(lines[1].points, (std::vector<CPoint>{{3, 4}, {5, 6}}));
    std::vector<CDrawRecord> polygons = dc.RecordsOf(DrawCall::polygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].points.size(), 3u);
    EXPECT_FALSE(polygons[1].result);
    CDrawRecord text = dc.RecordsOf(DrawCall::textOut).at(0);
    EXPECT_EQ(text.text, "北");
    EXPECT_EQ(text.points.at(0), CPoint(7, 8));
    EXPECT_EQ(text.state.textAlign, TA_CENTER | TA_BASELINE);
    EXPECT_EQ(text.state.bkMode, TRANSPARENT);
    EXPECT_EQ(text.state.font, font);
    // FillSolidRect records its colour as given, without resolving it.
    EXPECT_EQ(dc.RecordsOf(DrawCall::fillSolidRect).at(0).value, PALETTEINDEX(5));
    EXPECT_EQ(dc.CountOf(DrawCall::ellipse), 1u);
    dc.ClearRecords();
    EXPECT_TRUE(dc.Records().empty());
}

TEST(RecordingDrawContext, ReturnsInjectedTextExtents) {
    CRecordingDrawContext dc;
    // Without an extent function or a stored extent, GetTextExtent returns 0 by 0.
    EXPECT_EQ(dc.GetTextExtent("abc"), CSize(0, 0));
    dc.SetTextExtentFunction([](std::string_view text, const LOGFONTA& font) {
        return CSize(static_cast<std::int32_t>(text.size()) * 10, std::abs(font.lfHeight));
    });
    // A stored extent for an exact string takes priority over the function.
    dc.SetTextExtent("12", CSize(200, 100));
    EXPECT_EQ(dc.GetTextExtent("12"), CSize(200, 100));
    EXPECT_EQ(dc.GetTextExtent("abc"), CSize(30, 18));  // the system font is 18 high
    dc.SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    // The function uses lfHeight from the selected font, so the GUI font gives 12 in place of 18,
    // and the record's rect spans from the origin to the extent.
    EXPECT_EQ(dc.GetTextExtent("abc"), CSize(30, 12));
    CDrawRecord last = dc.Records().back();
    EXPECT_EQ(last.call, DrawCall::getTextExtent);
    EXPECT_EQ(last.text, "abc");
    EXPECT_EQ(last.rect, CRect(0, 0, 30, 12));
}

}  // namespace
