// The screen drawing context: pixels drawn into an off-screen image as the drawings expect them.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <vector>

#include "framework/FontFace.h"
#include "framework/QtDrawContext.h"

namespace {

// Pixels of a Format_RGB32 image read back with full alpha, so comparisons use opaque values.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixels that are not white, as a bounding box; empty when there are none.
QRect InkBox(const QImage& image) {
    // A default QRect is null, and uniting with a null rect gives the other rect, so the first ink
    // pixel starts the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

int InkCount(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != kWhite ? 1 : 0;
    }
    return count;
}

TEST(QtDrawContext, LinesStopBeforeTheirEndPointAndTakeThePaletteColour) {
    QImage image = WhiteImage(20, 20);
    {
        CQtDrawContext dc(image);
        const std::vector<COLORREF> palette{RGB(0, 0, 0), RGB(200, 10, 10), RGB(10, 10, 200)};
        dc.SelectPalette(palette);
        CPen red;
        // A palette colour is drawn as the nearest palette entry.
        ASSERT_TRUE(red.CreatePen(PS_SOLID, 1, PALETTERGB(250, 0, 0)));  // nearest: entry 1
        dc.SelectObject(red);
        dc.MoveTo(CPoint(2, 5));
        // The first segment draws x from 2 to 11, leaving out its end point.
        dc.LineTo(CPoint(12, 5));
        // The second segment starts at (12,5) and draws y from 5 to 14, so each segment adds 10
        // pixels, 20 in all.
        dc.LineTo(CPoint(12, 15));
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(12, 15));
    }
    const QRgb red = qRgb(200, 10, 10);
    for (int x = 2; x <= 11; ++x)
        EXPECT_EQ(image.pixel(x, 5), red) << x;
    EXPECT_EQ(image.pixel(1, 5), kWhite);
    for (int y = 5; y <= 14; ++y)
        EXPECT_EQ(image.pixel(12, y), red) << y;
    EXPECT_EQ(image.pixel(12, 15), kWhite);  // the last end point is not drawn
    EXPECT_EQ(InkCount(image), 10 + 10);
}

TEST(QtDrawContext, RectanglesFitTheirBoxWithoutItsRightAndBottomEdge) {
    QImage image = WhiteImage(12, 10);
    {
        CQtDrawContext dc(image);
        CBrush blue;
        ASSERT_TRUE(blue.CreateSolidBrush(RGB(0, 0, 255)));
        dc.SelectObject(blue);
        // The box (2,2,8,6) covers x 2 to 7 and y 2 to 5, leaving out the right and bottom edges.
        dc.Rectangle(CRect(2, 2, 8, 6));
    }
    EXPECT_EQ(InkBox(image), QRect(QPoint(2, 2), QPoint(7, 5)));
    EXPECT_EQ(image.pixel(2, 2), kBlack);  // outline, stock black pen
    EXPECT_EQ(image.pixel(7, 5), kBlack);
    EXPECT_EQ(image.pixel(4, 3), qRgb(0, 0, 255));  // inside
}

TEST(QtDrawContext, PolygonFillFollowsTheFillMode) {
    // A five-pointed star drawn in one stroke: its centre lies inside twice.
    const std::vector<CPoint> star{{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}};
    struct Case {
        int mode;
        bool centreFilled;
    };
    // In alternate (even-odd) mode, a region enclosed twice stays empty; in winding mode it is
    // filled.
    for (const Case& k : {Case{ALTERNATE, false}, Case{WINDING, true}}) {
        SCOPED_TRACE(k.mode);
        QImage image = WhiteImage(100, 100);
        {
            CQtDrawContext dc(image);
            CBrush green;
            ASSERT_TRUE(green.CreateSolidBrush(RGB(0, 160, 0)));
            dc.SelectObject(green);
            // The null pen leaves only the fill, so the checked pixels reflect the fill mode
            // alone.
            dc.SelectStockObject(NULL_PEN);
            dc.SetPolyFillMode(k.mode);
            ASSERT_TRUE(dc.Polygon(star));
        }
        EXPECT_EQ(image.pixel(50, 55) == qRgb(0, 160, 0), k.centreFilled);
        EXPECT_EQ(image.pixel(50, 20), qRgb(0, 160, 0));  // a point of the star
        EXPECT_EQ(image.pixel(5, 90), kWhite);
    }
}

TEST(QtDrawContext, RasterOperations) {
    QImage image = WhiteImage(30, 10);
    // A coloured pixel under the XOR line shows that the second pass brings back what lay
    // underneath.
    image.setPixel(5, 5, qRgb(10, 200, 30));
    {
        CQtDrawContext dc(image);
        CPen pen;
        ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        dc.SelectObject(pen);
        dc.SetROP2(R2_XORPEN);
        for (int pass = 0; pass < 2; ++pass) {
            dc.MoveTo(CPoint(0, 5));
            dc.LineTo(CPoint(20, 5));
        }
        dc.SetROP2(R2_NOP);
        dc.MoveTo(CPoint(0, 7));
        dc.LineTo(CPoint(20, 7));
        dc.SetROP2(R2_NOT);
        dc.MoveTo(CPoint(0, 2));
        // R2_NOT inverts white to black on x 0 to 2, leaving out the end point (3,2).
        dc.LineTo(CPoint(3, 2));
    }
    // Drawn twice with XOR, the line is gone and what lay under it is back.
    EXPECT_EQ(image.pixel(5, 5), qRgb(10, 200, 30));
    EXPECT_EQ(image.pixel(10, 5), kWhite);
    EXPECT_EQ(image.pixel(10, 7), kWhite);  // no operation draws nothing
    EXPECT_EQ(image.pixel(1, 2), kBlack);   // white inverted
    // The box spans from the black pixels at y 2 down to the restored green pixel at (5,5).
    EXPECT_EQ(InkBox(image), QRect(QPoint(0, 2), QPoint(5, 5)));
}

TEST(QtDrawContext, JapaneseTextIsDrawnWithRealGlyphs) {
    // Each call builds its own image and context, and asks for the extent only when `extent` is
    // given.
    auto render = [](const char* text, CSize* extent) {
        QImage image = WhiteImage(120, 40);
        CQtDrawContext dc(image);
        dc.SelectStockObject(DEFAULT_GUI_FONT);  // "ＭＳ Ｐゴシック"
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, text);
        if (extent != nullptr)
            *extent = dc.GetTextExtent(text);
        return image;
    };
    CSize extent;
    const QImage first = render("断面計画", &extent);
    const QImage second = render("平面計画", nullptr);
    // Four characters are expected to take at least 10 pixels each.
    EXPECT_GE(extent.cx, 4 * 10);
    EXPECT_GE(extent.cy, 12);
    const QRect ink = InkBox(first);
    ASSERT_FALSE(ink.isEmpty());
    // With the default alignment, the ink lies in the box that starts at the reference point and
    // has the reported extent.
    EXPECT_TRUE(QRect(10, 10, extent.cx, extent.cy).contains(ink)) << ink.x() << "," << ink.y();
    // Missing glyphs would come out as equal boxes; different characters give different ink.
    EXPECT_NE(first, second);
    EXPECT_GT(InkCount(first), 40);
}

TEST(QtDrawContext, TextAlignmentPlacesTheBoxAroundTheReferencePoint) {
    struct Case {
        std::uint32_t align;
        QRect area;  // where all the ink must lie
    };
    // Each alignment places the text box on a different side of the reference point (60,30). The
    // baseline case leaves room below 30 for descenders.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, QRect(QPoint(60, 30), QPoint(119, 79))},
        {TA_RIGHT | TA_BOTTOM, QRect(QPoint(0, 0), QPoint(59, 29))},
        {TA_CENTER | TA_BASELINE, QRect(QPoint(20, 10), QPoint(100, 35))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.align);
        QImage image = WhiteImage(120, 80);
        {
            CQtDrawContext dc(image);
            dc.SelectStockObject(DEFAULT_GUI_FONT);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(k.align);
            dc.TextOut(60, 30, "層0");
        }
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(k.area.contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
}

TEST(QtDrawContext, TheEscapementTurnsTheTextCounterClockwise) {
    QImage image = WhiteImage(120, 120);
    CSize extent;
    {
        CQtDrawContext dc(image);
        LOGFONTA logFont;
        // A negative height gives the character height.
        logFont.lfHeight = -16;
        logFont.lfEscapement = 900;  // a quarter turn: the text runs upward
        SetFaceNameUtf8(logFont, "ＭＳ ゴシック");
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(logFont));
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(60, 100, "断面計画");
        extent = dc.GetTextExtent("断面計画");
    }
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width());
    // Turned upward from (60,100), the ink lies within the text's length above the reference point
    // and its height to the right, with two pixels of slack.
    EXPECT_TRUE(
        QRect(QPoint(58, 100 - extent.cx - 2), QPoint(60 + extent.cy + 2, 102)).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

TEST(QtDrawContext, OpaqueTextFillsItsBoxWithTheBackgroundColour) {
    QImage image = WhiteImage(80, 30);
    CSize extent;
    {
        CQtDrawContext dc(image);
        dc.SelectStockObject(DEFAULT_GUI_FONT);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(255, 255, 0));
        dc.TextOut(5, 5, "高さ");
        extent = dc.GetTextExtent("高さ");
    }
    // The background fills the whole extent from the reference point, including its far corner.
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(5 + extent.cx - 1, 5 + extent.cy - 1), qRgb(255, 255, 0));
    // A pixel one past the right edge of the extent stays white.
    EXPECT_EQ(image.pixel(5 + extent.cx + 1, 5), kWhite);
}

TEST(FontFace, WindowsFacesMapToAnInstalledJapaneseFont) {
    // The check covers every listed face, including "System" and the empty name. Each must map to
    // an installed family that supports Japanese.
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ 明朝", "System", ""}) {
        SCOPED_TRACE(face);
        const QString mapped = MapFontFace(QString::fromUtf8(face));
        EXPECT_TRUE(QFontDatabase::hasFamily(mapped)) << mapped.toStdString();
        EXPECT_TRUE(QFontDatabase::writingSystems(mapped).contains(QFontDatabase::Japanese))
            << mapped.toStdString();
    }
    EXPECT_EQ(MapFontFace(QStringLiteral("ＭＳ ゴシック")), QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(MapFontFace(QStringLiteral("ＭＳ 明朝")), QStringLiteral("Noto Serif CJK JP"));
}

TEST(FontFace, LogicalHeightsGivePixelSizes) {
    LOGFONTA character;
    character.lfHeight = -20;  // character height
    EXPECT_EQ(FontFromLogFont(character).pixelSize(), 20);
    LOGFONTA cell;
    cell.lfHeight = 20;  // cell height: the characters are smaller
    const QFont font = FontFromLogFont(cell);
    EXPECT_LE(font.pixelSize(), 20);
    // A cell height includes spacing above the characters, so the font's line height may exceed it
    // by at most one pixel.
    EXPECT_LE(QFontMetrics(font).height(), 21);
    LOGFONTA huge;
    // Negating INT32_MIN would overflow an int; the result is still expected to be a positive
    // pixel size.
    huge.lfHeight = INT32_MIN;  // a damaged record must not overflow
    EXPECT_GT(FontFromLogFont(huge).pixelSize(), 0);
}

}  // namespace
