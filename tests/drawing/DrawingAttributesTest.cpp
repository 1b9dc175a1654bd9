// Pens, brushes and fonts kept as logical records: defaults, device objects, scaling.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "drawing/BrushEx.h"
#include "drawing/FontEx.h"
#include "drawing/PenEx.h"
#include "framework/DrawContext.h"
#include "framework/RealPoint.h"

namespace {

TEST(PenEx, DefaultsAndNone) {
    CPenEx pen;
    // 0x02000000 is what SetDefault gives as PALETTERGB(0, 0, 0). No device object exists until
    // CreateObject is called.
    EXPECT_EQ(pen.m_logPen, (LOGPEN{PS_SOLID, CPoint(1, 0), 0x02000000}));
    EXPECT_FALSE(pen.HasObject());
    pen.SetNone();
    EXPECT_EQ(pen.m_logPen, (LOGPEN{PS_NULL, CPoint(0, 0), 0}));
    pen.SetDefault();
    EXPECT_EQ(pen.m_logPen.lopnColor, PALETTERGB(0, 0, 0));
}

TEST(PenEx, CreateObjectGivesTheNullPenForInvisibleRecords) {
    struct Case {
        const char* name;
        LOGPEN record;
        bool created;
        bool stockNull;
    };
    // Style 0 is solid, yet the all-zero record gives the stock null pen, and so does a CLR_NONE
    // colour. Changing only the colour to 0x02000000 gives a real pen of width 0. An unknown style
    // 9 creates nothing.
    for (const Case& c : {
             Case{"default", LOGPEN{PS_SOLID, CPoint(1, 0), 0x02000000}, true, false},
             Case{"all zero", LOGPEN{0, CPoint(0, 0), 0}, true, true},
             Case{"no colour", LOGPEN{PS_DASH, CPoint(3, 0), CLR_NONE}, true, true},
             Case{"black, width 0", LOGPEN{0, CPoint(0, 0), 0x02000000}, true, false},
             Case{"unknown style", LOGPEN{9, CPoint(1, 0), 0}, false, false},
         }) {
        CPenEx pen;
        // An object is made first so that the failing case can show it is dropped.
        pen.CreateObject();
        pen.m_logPen = c.record;
        EXPECT_EQ(pen.CreateObject(), c.created) << c.name;
        EXPECT_EQ(pen.HasObject(), c.created) << c.name;  // a failure drops the old object
        if (!c.created)
            continue;
        EXPECT_EQ(pen.GetSafeHandle() == GetStockObject(NULL_PEN), c.stockNull) << c.name;
        LOGPEN made;
        ASSERT_TRUE(pen.GetLogPen(made));
        // The stock null pen reports its own record, not the one it was made from, so only real
        // pens are compared.
        if (!c.stockNull) {
            EXPECT_EQ(made, c.record) << c.name;
        }
    }
}

TEST(BrushEx, DefaultsNoneAndTheNullBrush) {
    CBrushEx brush;
    // Default brush: solid, colour 0x02000000, hatch 3; SetNone makes it hollow with every other
    // field 0.
    EXPECT_EQ(brush.m_logBrush, (LOGBRUSH{BS_SOLID, 0x02000000, 3}));
    brush.SetNone();
    EXPECT_EQ(brush.m_logBrush, (LOGBRUSH{BS_HOLLOW, 0, 0}));

    // Style 0 is solid, yet an all-zero record draws nothing.
    brush.m_logBrush = LOGBRUSH{0, 0, 0};
    ASSERT_TRUE(brush.CreateObject());
    EXPECT_EQ(brush.GetSafeHandle(), GetStockObject(NULL_BRUSH));
    brush.m_logBrush = LOGBRUSH{BS_HATCHED, CLR_NONE, HS_CROSS};
    ASSERT_TRUE(brush.CreateObject());
    EXPECT_EQ(brush.GetSafeHandle(), GetStockObject(NULL_BRUSH));
    // This differs from the all-zero record only in the hatch field, and that is enough to get a
    // real brush.
    brush.m_logBrush = LOGBRUSH{BS_SOLID, 0, 3};
    ASSERT_TRUE(brush.CreateObject());
    EXPECT_NE(brush.GetSafeHandle(), GetStockObject(NULL_BRUSH));
}

TEST(DrawingAttributes, CopyFromMakesADeviceObjectOnlyWhenTheSourceHasOne) {
    CPenEx red;
    red.m_logPen.lopnColor = PALETTERGB(255, 0, 0);
    CPenEx copy;
    copy.CreateObject();
    copy = red;
    EXPECT_EQ(copy.m_logPen, red.m_logPen);
    EXPECT_FALSE(copy.HasObject());  // no stale object for the old record
    red.CreateObject();
    // CopyFrom makes a device object only when the source has one, and that object is a new one
    // built from the copied record.
    copy.CopyFrom(red);
    ASSERT_TRUE(copy.HasObject());
    EXPECT_NE(copy.GetSafeHandle(), red.GetSafeHandle());  // its own object
    LOGPEN made;
    copy.GetLogPen(made);
    EXPECT_EQ(made.lopnColor, PALETTERGB(255, 0, 0));

    CFontEx font;
    font.m_dHeight = 2.5;
    font.m_dWidth = 1.0;
    font.m_logFont.lfItalic = 1;
    CFontEx fontCopy(font);
    EXPECT_EQ(fontCopy.m_dHeight, 2.5);
    EXPECT_EQ(fontCopy.m_dWidth, 1.0);
    EXPECT_EQ(fontCopy.m_logFont, font.m_logFont);

    CBrushEx hatch;
    hatch.m_logBrush = LOGBRUSH{BS_HATCHED, 5, HS_CROSS};
    hatch.CreateObject();
    // The copy constructor also makes an object because the source has one.
    CBrushEx brushCopy(hatch);
    EXPECT_TRUE(brushCopy.HasObject());
    EXPECT_EQ(brushCopy.m_logBrush, hatch.m_logBrush);
}

TEST(DrawingAttributes, FromHandleTakesTheRecordOrFallsBackToDefaults) {
    CBrushEx brush;
    // A brush handle fills the record from that brush, here gray with hatch 0.
    EXPECT_TRUE(brush.FromHandle(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(brush.m_logBrush, (LOGBRUSH{BS_SOLID, RGB(128, 128, 128), 0}));
    // A handle of another kind fails and resets the record to the defaults, not to the previous
    // record.
    EXPECT_FALSE(brush.FromHandle(GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_EQ(brush.m_logBrush, CBrushEx().m_logBrush);

    CFontEx font;
    EXPECT_TRUE(font.FromHandle(GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_EQ(font.m_logFont.lfHeight, -12);
    // A null handle fails and resets the font to its defaults in the same way.
    EXPECT_FALSE(font.FromHandle(nullptr));
    EXPECT_EQ(font.m_logFont, CFontEx().m_logFont);
}

TEST(FontEx, Defaults) {
    CFontEx font;
    const LOGFONTA& f = font.m_logFont;
    EXPECT_EQ(f.lfHeight, -20);
    EXPECT_EQ(f.lfWidth, 0);
    EXPECT_EQ(f.lfEscapement, 0);
    EXPECT_EQ(f.lfOrientation, 0);
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_EQ(f.lfItalic + f.lfUnderline + f.lfStrikeOut, 0);
    EXPECT_EQ(f.lfCharSet, 128);
    EXPECT_EQ(f.lfOutPrecision, 0);
    EXPECT_EQ(f.lfClipPrecision, 16);
    EXPECT_EQ(f.lfQuality, 0);
    EXPECT_EQ(f.lfPitchAndFamily, 1);
    EXPECT_EQ(font.GetFaceName(), "ＭＳ 明朝");
    EXPECT_EQ(FaceNameBytes(f), "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9");
    EXPECT_EQ(font.m_dWidth, 0.0);
    EXPECT_EQ(font.m_dHeight, 0.3);
}

TEST(FontEx, CreateScaledKeepsTheWorldSize) {
    struct Case {
        const char* name;
        double height, width;
        CRect pixels;
        CRealRect world;
        std::int32_t lfHeight, lfWidth;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The height in pixels is m_dHeight times the pixel height over the world height, cut toward
    // zero: 0.339 × 200 / 1 = 67.8 gives 67. The width uses the horizontal extent: 0.25 × 100 / 1
    // = 25. A zero-sized world gives INT32_MAX, while no pixels or a NaN size gives 0; the font is
    // still created.
    for (const Case& c : {
             Case{"0.01 m a pixel", 0.5, 0.0, CRect(0, 0, 100, 100), CRealRect(0, 0, 1, 1), 50, 0},
             Case{"cut toward zero", 0.339, 0.25, CRect(0, 0, 100, 200), CRealRect(0, 0, 1, 1), 67,
                  25},
             Case{"empty window", 0.3, 0.1, CRect(0, 0, 100, 100), CRealRect(0, 0, 0, 0), INT32_MAX,
                  INT32_MAX},
             Case{"no pixels", 0.3, 0.0, CRect(0, 0, 0, 0), CRealRect(0, 0, 1, 1), 0, 0},
             Case{"no number", nan, 0.0, CRect(0, 0, 100, 100), CRealRect(0, 0, 1, 1), 0, 0},
         }) {
        CFontEx font;
        font.m_dHeight = c.height;
        font.m_dWidth = c.width;
        EXPECT_TRUE(font.CreateScaled(c.pixels, c.world)) << c.name;
        EXPECT_EQ(font.m_logFont.lfHeight, c.lfHeight) << c.name;
        EXPECT_EQ(font.m_logFont.lfWidth, c.lfWidth) << c.name;
        LOGFONTA made;
        // The device object is built from the scaled record, so it reports the same height.
        ASSERT_TRUE(font.GetLogFont(made)) << c.name;
        EXPECT_EQ(made.lfHeight, c.lfHeight) << c.name;
    }
}

TEST(FontEx, SetLogFontTakesSizesThatAreNotNegative) {
    LOGFONTA record;
    record.lfHeight = -33;
    record.lfEscapement = 900;
    SetFaceNameUtf8(record, "Noto Sans CJK JP");
    CFontEx font;
    // The second argument is the height and the third the width. A negative value keeps the
    // current one: the height stays at its default 0.3.
    font.SetLogFont(record, -1.0, 0.2);
    EXPECT_EQ(font.m_logFont, record);
    EXPECT_EQ(font.m_dHeight, 0.3);
    EXPECT_EQ(font.m_dWidth, 0.2);
    // Zero is taken; the negative width keeps the earlier 0.2.
    font.SetLogFont(record, 0.0, -5.0);
    EXPECT_EQ(font.m_dHeight, 0.0);
    EXPECT_EQ(font.m_dWidth, 0.2);

    // A record whose face name fills the whole field without a terminator is cut to fit, at a
    // character boundary.
    std::memset(record.lfFaceName, '\x82', LF_FACESIZE);
    font.SetLogFont(record, 1.0, 1.0);
    // Each 0x82 is a lead byte followed by a valid trail byte, so only whole pairs fit in 31
    // bytes: 15 characters, 30 bytes.
    EXPECT_EQ(FaceNameBytes(font.m_logFont), std::string(30, '\x82'));
}

TEST(FontEx, FaceNameIsCutAtACharacterBoundary) {
    CFontEx font;
    // Sixteen double-byte characters make 32 bytes; one character is dropped, leaving 30 bytes
    // within the 31-byte limit.
    font.SetFaceName("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐ");  // 32 bytes in CP932
    EXPECT_EQ(font.GetFaceName(), "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏ");
    font.SetFaceName("x" + std::string("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐ"));
    // The single-byte "x" plus the fifteen remaining pairs make exactly 31 bytes.
    EXPECT_EQ(font.GetFaceName(), "xａｂｃｄｅｆｇｈｉｊｋｌｍｎｏ");  // 31 bytes
}

}  // namespace
