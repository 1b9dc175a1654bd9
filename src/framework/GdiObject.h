// Device objects: pens, brushes and fonts as the drawing contexts use them.
//
// A device object is made from its logical record (the LOGPEN, LOGBRUSH or LOGFONTA of the
// Windows graphics interface, kept field for field so records read from project files mean what
// they meant there). Objects are immutable and shared: a handle selected into a drawing context
// stays valid there even after its owner deletes it, so a forgotten restore cannot leave a
// context pointing at freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ColorRef.h"
#include "framework/DeviceTypes.h"
#include "framework/Object.h"

// Pen styles.
inline constexpr std::uint32_t PS_SOLID = 0;
inline constexpr std::uint32_t PS_DASH = 1;
inline constexpr std::uint32_t PS_DOT = 2;
inline constexpr std::uint32_t PS_DASHDOT = 3;
inline constexpr std::uint32_t PS_DASHDOTDOT = 4;
inline constexpr std::uint32_t PS_NULL = 5;
inline constexpr std::uint32_t PS_INSIDEFRAME = 6;

// Brush styles and hatches.
inline constexpr std::uint32_t BS_SOLID = 0;
inline constexpr std::uint32_t BS_NULL = 1;
inline constexpr std::uint32_t BS_HOLLOW = BS_NULL;
inline constexpr std::uint32_t BS_HATCHED = 2;
inline constexpr std::uint32_t HS_HORIZONTAL = 0;
inline constexpr std::uint32_t HS_VERTICAL = 1;
inline constexpr std::uint32_t HS_FDIAGONAL = 2;
inline constexpr std::uint32_t HS_BDIAGONAL = 3;
inline constexpr std::uint32_t HS_CROSS = 4;
inline constexpr std::uint32_t HS_DIAGCROSS = 5;

// Font values.
inline constexpr std::int32_t FW_NORMAL = 400;
inline constexpr std::int32_t FW_BOLD = 700;
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t SHIFTJIS_CHARSET = 128;
inline constexpr std::uint8_t OUT_DEFAULT_PRECIS = 0;
inline constexpr std::uint8_t CLIP_DEFAULT_PRECIS = 0;
inline constexpr std::uint8_t CLIP_LH_ANGLES = 16;
inline constexpr std::uint8_t DEFAULT_QUALITY = 0;
inline constexpr std::uint8_t DEFAULT_PITCH = 0;
inline constexpr std::uint8_t FIXED_PITCH = 1;
inline constexpr std::uint8_t VARIABLE_PITCH = 2;
inline constexpr std::size_t LF_FACESIZE = 32;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

struct LOGPEN {
    std::uint32_t lopnStyle = PS_SOLID;
    CPoint lopnWidth;  // x is the width in pixels; y is unused
    COLORREF lopnColor = 0;
    friend bool operator==(const LOGPEN&, const LOGPEN&) = default;
};

struct LOGBRUSH {
    std::uint32_t lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uint32_t lbHatch = 0;
    friend bool operator==(const LOGBRUSH&, const LOGBRUSH&) = default;
};

// The face name holds code page 932 bytes and always ends in a terminating zero.
struct LOGFONTA {
    std::int32_t lfHeight = 0;  // negative: character height; positive: cell height
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
    friend bool operator==(const LOGFONTA&, const LOGFONTA&) = default;
};

// The face name's CP932 bytes, up to the terminator.
std::string_view FaceNameBytes(const LOGFONTA& font);
// Stores CP932 bytes as the face name, cut at a character boundary to fit beside the
// terminator.
void SetFaceNameBytes(LOGFONTA& font, std::string_view cp932);
// The face name as UTF-8, and set from UTF-8 (cut at a character boundary to fit).
std::string GetFaceNameUtf8(const LOGFONTA& font);
void SetFaceNameUtf8(LOGFONTA& font, std::string_view utf8);

enum class GdiObjectKind { pen, brush, font };

struct GdiObjectData {
    GdiObjectKind kind = GdiObjectKind::pen;
    LOGPEN logPen;
    LOGBRUSH logBrush;
    LOGFONTA logFont;
    int stockId = -1;  // the stock object it is, or -1
};

using HGDIOBJ = std::shared_ptr<const GdiObjectData>;

// Makes a device object; null when the record cannot be drawn (an unknown style).
HGDIOBJ CreatePenIndirect(const LOGPEN& logPen);
HGDIOBJ CreateBrushIndirect(const LOGBRUSH& logBrush);
HGDIOBJ CreateFontIndirect(const LOGFONTA& logFont);
// A stock object; null for an unknown id.
HGDIOBJ GetStockObject(int stockId);
// The logical record of a handle; false when the handle is null or of another kind.
bool GetObject(const HGDIOBJ& object, LOGPEN& logPen);
bool GetObject(const HGDIOBJ& object, LOGBRUSH& logBrush);
bool GetObject(const HGDIOBJ& object, LOGFONTA& logFont);

// Owner of at most one device object.
class CGdiObject : public CObject {
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    const HGDIOBJ& GetSafeHandle() const { return m_hObject; }
    bool HasObject() const { return m_hObject != nullptr; }
    void DeleteObject() { m_hObject.reset(); }
    void Attach(HGDIOBJ object) { m_hObject = std::move(object); }
    HGDIOBJ Detach() { return std::move(m_hObject); }

protected:
    HGDIOBJ m_hObject;
};

class CPen : public CGdiObject {
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

    // Each replaces the object held; false (and no object) when the record cannot be drawn.
    bool CreatePen(std::uint32_t style, std::int32_t width, COLORREF color);
    bool CreatePenIndirect(const LOGPEN& logPen);
    bool CreateStockObject(int stockId);
    bool GetLogPen(LOGPEN& logPen) const { return GetObject(m_hObject, logPen); }
};

class CBrush : public CGdiObject {
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

    bool CreateSolidBrush(COLORREF color);
    bool CreateBrushIndirect(const LOGBRUSH& logBrush);
    bool CreateStockObject(int stockId);
    bool GetLogBrush(LOGBRUSH& logBrush) const { return GetObject(m_hObject, logBrush); }
};

class CFont : public CGdiObject {
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

    bool CreateFontIndirect(const LOGFONTA& logFont);
    bool CreateStockObject(int stockId);
    bool GetLogFont(LOGFONTA& logFont) const { return GetObject(m_hObject, logFont); }
};
