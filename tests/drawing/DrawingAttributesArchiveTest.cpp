// Archive records of pens, brushes and fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "drawing/BrushEx.h"
#include "drawing/FontEx.h"
#include "drawing/PenEx.h"
#include "framework/Archive.h"
#include "framework/ArchiveTestSupport.h"

namespace {

// The font record after its header: the five 32-bit values, the eight bytes, then the rest.
std::string FontBody(std::string_view faceBytes, double width, double height) {
    // The five values are height -20, width 0, escapement 0, orientation 0 and weight 400. The
    // eight bytes are italic, underline, strike-out, character set 128, output precision, clip
    // precision 16, quality and pitch-and-family 1, which is the default font's order and values.
    // The width and height follow the face name as 8-byte numbers.
    return ArU32(static_cast<std::uint32_t>(-20)) + ArU32(0) + ArU32(0) + ArU32(0) + ArU32(400) +
           Bytes({0, 0, 0, 128, 0, 16, 0, 1}) + ArRawStr(faceBytes) + ArF64(width) + ArF64(height);
}

TEST(DrawingAttributesArchive, DefaultRecordsAreByteExact) {
    CPenEx pen;
    // After the name and schema 1 come the pen style 0, a width of x 1 and y 0, and the colour
    // 0x02000000 (the palette-relative black that SetDefault gives).
    EXPECT_EQ(Hex(StoreRecord(pen)), Hex(ArRawStr("CPenEx") + ArU32(1) + ArU32(0) + ArU32(1) +
                                         ArU32(0) + ArU32(0x02000000)));
    CBrushEx brush;
    EXPECT_EQ(Hex(StoreRecord(brush)),
              Hex(ArRawStr("CBrushEx") + ArU32(1) + ArU32(0) + ArU32(0x02000000) + ArU32(3)));
    CFontEx font;
    EXPECT_EQ(Hex(StoreRecord(font)),
              Hex(ArRawStr("CFontEx") + ArU32(1) +
                  FontBody("\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9", 0.0, 0.3)));
}

TEST(DrawingAttributesArchive, RoundTripsWithoutMakingDeviceObjects) {
    CPenEx pen;
    pen.m_logPen = LOGPEN{PS_DASHDOT, CPoint(4, -1), PALETTEINDEX(7)};
    CPenEx penCopy;
    // Making a device object before loading shows that a load drops it; the loaded record alone is
    // kept.
    penCopy.CreateObject();
    LoadRecord(penCopy, StoreRecord(pen));
    EXPECT_EQ(penCopy.m_logPen, pen.m_logPen);
    EXPECT_FALSE(penCopy.HasObject());

    CBrushEx brush;
    brush.m_logBrush = LOGBRUSH{BS_HATCHED, PALETTERGB(1, 2, 3), HS_DIAGCROSS};
    CBrushEx brushCopy;
    LoadRecord(brushCopy, StoreRecord(brush));
    EXPECT_EQ(brushCopy.m_logBrush, brush.m_logBrush);
    EXPECT_FALSE(brushCopy.HasObject());

    CFontEx font;
    font.m_logFont.lfHeight = 77;
    font.m_logFont.lfEscapement = 450;
    font.m_logFont.lfUnderline = 1;
    font.SetFaceName("Noto Serif CJK JP");
    font.m_dWidth = 0.125;
    font.m_dHeight = 2.5;
    CFontEx fontCopy;
    LoadRecord(fontCopy, StoreRecord(font));
    EXPECT_EQ(fontCopy.m_logFont, font.m_logFont);
    EXPECT_EQ(fontCopy.m_dWidth, 0.125);
    EXPECT_EQ(fontCopy.m_dHeight, 2.5);
    EXPECT_FALSE(fontCopy.HasObject());
}

TEST(DrawingAttributesArchive, LongFaceNamesAreCutAtACharacterBoundary) {
    struct Case {
        const char* name;
        std::string stored;
        std::string kept;
    };
    std::string doubleBytes;
    for (int i = 0; i < 20; ++i)
        doubleBytes += "\x96\xBE";  // 明 twenty times, 40 bytes
    // The face field keeps at most 31 bytes. Thirty bytes of whole pairs are kept, because the
    // 31st byte would split a character; after a single-byte "A" the 30 pair bytes still fit.
    // Bytes that do not decode are kept as they are.
    for (const Case& c : {
             Case{"double-byte characters", doubleBytes, doubleBytes.substr(0, 30)},
             Case{"odd start", "A" + doubleBytes, "A" + doubleBytes.substr(0, 30)},
             Case{"single bytes", std::string(40, 'M'), std::string(31, 'M')},
             Case{"exactly full", std::string(31, 'M'), std::string(31, 'M')},
             Case{"bytes that are not CP932 text", "\xFF\xFE\x80", "\xFF\xFE\x80"},
         }) {
        CFontEx font;
        LoadRecord(font, ArRawStr("CFontEx") + ArU32(1) + FontBody(c.stored, 0.0, 0.3));
        // FaceNameBytes reads the field up to its terminator.
        EXPECT_EQ(Hex(std::string(FaceNameBytes(font.m_logFont))), Hex(c.kept)) << c.name;
        EXPECT_EQ(font.m_dHeight, 0.3) << c.name;  // the fields after the name are read in step
    }
}

TEST(DrawingAttributesArchive, DamagedRecordsRaiseArchiveErrors) {
    // The prototype only supplies the type: each call loads a new default object of that type, so
    // no state carries over between loads.
    auto loader = [](auto prototype) -> std::function<void(const std::string&)> {
        return [](const std::string& bytes) {
            decltype(prototype) value;
            CArchive ar(CArchive::load, bytes);
            value.Serialize(ar);
        };
    };
    struct Kind {
        const char* name;
        std::function<void(const std::string&)> load;
        std::string body;
    };
    // Each body has the field count its class reads: four 32-bit values for a pen, three for a
    // brush.
    const Kind kinds[] = {
        {"CPenEx", loader(CPenEx()), ArU32(0) + ArU32(1) + ArU32(0) + ArU32(0)},
        {"CBrushEx", loader(CBrushEx()), ArU32(0) + ArU32(0) + ArU32(0)},
        {"CFontEx", loader(CFontEx()), FontBody("x", 0, 1)},
    };
    for (const Kind& kind : kinds) {
        std::string good = ArRawStr(kind.name) + ArU32(1) + kind.body;
        // The good record has to load without an error, so each failure below comes from the one
        // changed field.
        kind.load(good);
        // The same wrong class name is used for all three kinds; only an exact name match is
        // accepted.
        ExpectArchiveError([&] { kind.load(ArRawStr("CPenEy") + ArU32(1) + kind.body); },
                           CArchiveException::badClass);
        // Schemas 2 and 0 both fail, so only schema 1 loads.
        ExpectArchiveError([&] { kind.load(ArRawStr(kind.name) + ArU32(2) + kind.body); },
                           CArchiveException::badSchema);
        ExpectArchiveError([&] { kind.load(ArRawStr(kind.name) + ArU32(0) + kind.body); },
                           CArchiveException::badSchema);
        ExpectArchiveError([&] { kind.load(good.substr(0, good.size() - 1)); },
                           CArchiveException::endOfFile);
    }
    // A face name length running past the end of the data.
    std::string font = ArRawStr("CFontEx") + ArU32(1) + FontBody("x", 0, 1);
    font[font.size() - 18] = 100;  // the face name's length byte
    // Counting back from the end are 16 bytes for the two numbers, then the one-byte name "x",
    // then its length byte. A length of 100 asks for far more than the 17 bytes left.
    ExpectArchiveError([&] { loader(CFontEx())(font); }, CArchiveException::endOfFile);
}

}  // namespace
