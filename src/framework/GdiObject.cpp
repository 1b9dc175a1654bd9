/*
 * Implements Windows-style pens, brushes and fonts. Each one is a shared GdiObjectData record,
 * tagged with its kind and holding its LOGPEN, LOGBRUSH or LOGFONTA; HGDIOBJ refers to these
 * shared records. The free Create*Indirect functions check a record and make a new object, or
 * return null for a pen or brush style they cannot draw. GetStockObject hands out objects from one
 * shared table built on first use. The CPen, CBrush and CFont wrappers store the resulting handle
 * and report whether they hold one. GetObject copies a record back out only when the handle has
 * the asked-for kind.
 */
#include "GdiObject.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "support/TextEncoding.h"

namespace {

// The runtime classes form a chain: each wrapper's class names CGdiObject's class as its base, and
// CGdiObject's names CObject's.
const CRuntimeClass classCGdiObject{"CGdiObject", 0, nullptr, CObject::GetThisClass()};
const CRuntimeClass classCPen{"CPen", 0, nullptr, &classCGdiObject};
const CRuntimeClass classCBrush{"CBrush", 0, nullptr, &classCGdiObject};
const CRuntimeClass classCFont{"CFont", 0, nullptr, &classCGdiObject};

bool IsDrawablePen(const LOGPEN& logPen) {
    // Styles numbered above PS_INSIDEFRAME are refused, so CreatePenIndirect returns null for
    // them.
    return logPen.lopnStyle <= PS_INSIDEFRAME;
}

bool IsDrawableBrush(const LOGBRUSH& logBrush) {
    switch (logBrush.lbStyle) {
        case BS_SOLID:
        case BS_NULL:
            return true;
        case BS_HATCHED:
            // Hatched brushes are accepted only for hatch indices up to HS_DIAGCROSS. Any other
            // style is refused.
            return logBrush.lbHatch <= HS_DIAGCROSS;
        default:
            return false;
    }
}

HGDIOBJ MakeStockPen(int id, std::uint32_t style, COLORREF color) {
    auto data = std::make_shared<GdiObjectData>();
    data->kind = GdiObjectKind::pen;
    // The width is kept in the point's x. Stock pens are one pixel wide, except the null pen,
    // which has width 0.
    data->logPen = LOGPEN{style, CPoint(style == PS_NULL ? 0 : 1, 0), color};
    data->stockId = id;
    return data;
}

HGDIOBJ MakeStockBrush(int id, std::uint32_t style, COLORREF color) {
    auto data = std::make_shared<GdiObjectData>();
    data->kind = GdiObjectKind::brush;
    data->logBrush = LOGBRUSH{style, color, 0};
    data->stockId = id;
    return data;
}

HGDIOBJ MakeStockFont(int id, std::int32_t height, std::int32_t weight, const char* faceUtf8) {
    auto data = std::make_shared<GdiObjectData>();
    data->kind = GdiObjectKind::font;
    data->logFont.lfHeight = height;
    data->logFont.lfWeight = weight;
    data->logFont.lfCharSet = SHIFTJIS_CHARSET;
    SetFaceNameUtf8(data->logFont, faceUtf8);
    data->stockId = id;
    return data;
}

// The table is indexed by stock id and built once. Ids that are not filled in stay null, so
// GetStockObject returns null for them. Every call for the same id returns the same shared object.
const std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1>& StockObjects() {
    static const std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> objects = [] {
        std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> table{};
        table[WHITE_BRUSH] = MakeStockBrush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
        table[LTGRAY_BRUSH] = MakeStockBrush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
        table[GRAY_BRUSH] = MakeStockBrush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
        table[DKGRAY_BRUSH] = MakeStockBrush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
        table[BLACK_BRUSH] = MakeStockBrush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
        table[NULL_BRUSH] = MakeStockBrush(NULL_BRUSH, BS_NULL, 0);
        table[WHITE_PEN] = MakeStockPen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
        table[BLACK_PEN] = MakeStockPen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
        table[NULL_PEN] = MakeStockPen(NULL_PEN, PS_NULL, 0);
        table[SYSTEM_FONT] = MakeStockFont(SYSTEM_FONT, 18, FW_BOLD, "System");
        table[DEFAULT_GUI_FONT] =
            MakeStockFont(DEFAULT_GUI_FONT, -12, FW_NORMAL, "ＭＳ Ｐゴシック");
        return table;
    }();
    return objects;
}

}  // namespace

std::string_view FaceNameBytes(const LOGFONTA& font) {
    // At most LF_FACESIZE - 1 bytes are read, even when the field has no terminator.
    return std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE - 1));
}

void SetFaceNameBytes(LOGFONTA& font, std::string_view cp932) {
    // A zero inside the bytes ends the name, as it would in the terminated field.
    cp932 = cp932.substr(0, std::min(cp932.find('\0'), cp932.size()));
    // The name is cut to LF_FACESIZE - 1 bytes using TruncateCp932. The field is zeroed first, so
    // the stored name is always terminated.
    std::string_view kept = TruncateCp932(cp932, LF_FACESIZE - 1);
    std::memset(font.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(font.lfFaceName, kept.data(), kept.size());
}

std::string GetFaceNameUtf8(const LOGFONTA& font) {
    return Cp932ToUtf8(FaceNameBytes(font)).text;
}

void SetFaceNameUtf8(LOGFONTA& font, std::string_view utf8) {
    // The UTF-8 text is shortened first so that its CP932 form fits the field, and only then
    // converted.
    SetFaceNameBytes(font, Utf8ToCp932(TruncateUtf8ToCp932Bytes(utf8, LF_FACESIZE - 1)).text);
}

HGDIOBJ CreatePenIndirect(const LOGPEN& logPen) {
    if (!IsDrawablePen(logPen))
        return nullptr;
    auto data = std::make_shared<GdiObjectData>();
    data->kind = GdiObjectKind::pen;
    data->logPen = logPen;
    return data;
}

HGDIOBJ CreateBrushIndirect(const LOGBRUSH& logBrush) {
    if (!IsDrawableBrush(logBrush))
        return nullptr;
    auto data = std::make_shared<GdiObjectData>();
    data->kind = GdiObjectKind::brush;
    data->logBrush = logBrush;
    return data;
}

// Unlike pens and brushes, a font record is not checked; any record is accepted.
HGDIOBJ CreateFontIndirect(const LOGFONTA& logFont) {
    auto data = std::make_shared<GdiObjectData>();
    data->kind = GdiObjectKind::font;
    data->logFont = logFont;
    // Whatever the caller handed in, the face name of a device font is terminated.
    data->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return data;
}

HGDIOBJ GetStockObject(int stockId) {
    const auto& table = StockObjects();
    if (stockId < 0 || static_cast<std::size_t>(stockId) >= table.size())
        return nullptr;
    return table[stockId];
}

bool GetObject(const HGDIOBJ& object, LOGPEN& logPen) {
    // A null handle or one of another kind gives false and leaves the output record untouched.
    if (!object || object->kind != GdiObjectKind::pen)
        return false;
    logPen = object->logPen;
    return true;
}

bool GetObject(const HGDIOBJ& object, LOGBRUSH& logBrush) {
    if (!object || object->kind != GdiObjectKind::brush)
        return false;
    logBrush = object->logBrush;
    return true;
}

bool GetObject(const HGDIOBJ& object, LOGFONTA& logFont) {
    if (!object || object->kind != GdiObjectKind::font)
        return false;
    logFont = object->logFont;
    return true;
}

const CRuntimeClass* CGdiObject::GetThisClass() {
    return &classCGdiObject;
}
const CRuntimeClass* CGdiObject::GetRuntimeClass() const {
    return &classCGdiObject;
}
const CRuntimeClass* CPen::GetThisClass() {
    return &classCPen;
}
const CRuntimeClass* CPen::GetRuntimeClass() const {
    return &classCPen;
}
const CRuntimeClass* CBrush::GetThisClass() {
    return &classCBrush;
}
const CRuntimeClass* CBrush::GetRuntimeClass() const {
    return &classCBrush;
}
const CRuntimeClass* CFont::GetThisClass() {
    return &classCFont;
}
const CRuntimeClass* CFont::GetRuntimeClass() const {
    return &classCFont;
}

bool CPen::CreatePen(std::uint32_t style, std::int32_t width, COLORREF color) {
    // The width goes into the x of lopnWidth, as in the stock pens.
    return CreatePenIndirect(LOGPEN{style, CPoint(width, 0), color});
}

bool CPen::CreatePenIndirect(const LOGPEN& logPen) {
    // A refused record leaves the wrapper with no object, and the call returns false.
    m_hObject = ::CreatePenIndirect(logPen);
    return HasObject();
}

bool CPen::CreateStockObject(int stockId) {
    HGDIOBJ object = GetStockObject(stockId);
    // The stock object is used only if it is a pen. For example, CreateStockObject(WHITE_BRUSH) on
    // a CPen leaves it empty and returns false.
    m_hObject = object && object->kind == GdiObjectKind::pen ? object : nullptr;
    return HasObject();
}

bool CBrush::CreateSolidBrush(COLORREF color) {
    return CreateBrushIndirect(LOGBRUSH{BS_SOLID, color, 0});
}

bool CBrush::CreateBrushIndirect(const LOGBRUSH& logBrush) {
    m_hObject = ::CreateBrushIndirect(logBrush);
    return HasObject();
}

bool CBrush::CreateStockObject(int stockId) {
    HGDIOBJ object = GetStockObject(stockId);
    // As with pens, a stock id of another kind leaves the brush empty.
    m_hObject = object && object->kind == GdiObjectKind::brush ? object : nullptr;
    return HasObject();
}

bool CFont::CreateFontIndirect(const LOGFONTA& logFont) {
    m_hObject = ::CreateFontIndirect(logFont);
    return HasObject();
}

bool CFont::CreateStockObject(int stockId) {
    HGDIOBJ object = GetStockObject(stockId);
    // A stock id that is not a font leaves the font empty and returns false.
    m_hObject = object && object->kind == GdiObjectKind::font ? object : nullptr;
    return HasObject();
}
