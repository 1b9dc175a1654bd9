// The drawing context: what views, the grid and the geometry's drawable figures draw through.
//
// It follows the Windows device context the drawings were made for: objects and modes are
// selected into it and the old ones are handed back for restoring; coordinates are device pixels
// with y running downward; colours are colour references resolved through the selected palette.
// This base class keeps that state; an implementation draws the primitives with it (the screen
// implementation paints with Qt, the recording one in tests writes down every call).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ColorRef.h"
#include "framework/DeviceTypes.h"
#include "framework/GdiObject.h"

// Raster operations of line and fill drawing (pen colour P, destination D).
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Background modes for text and hatches.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Text alignment flags: the reference point's place on the text's box.
inline constexpr std::uint32_t TA_NOUPDATECP = 0;
inline constexpr std::uint32_t TA_UPDATECP = 1;
inline constexpr std::uint32_t TA_LEFT = 0;
inline constexpr std::uint32_t TA_RIGHT = 2;
inline constexpr std::uint32_t TA_CENTER = 6;
inline constexpr std::uint32_t TA_TOP = 0;
inline constexpr std::uint32_t TA_BOTTOM = 8;
inline constexpr std::uint32_t TA_BASELINE = 24;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;  // odd-even rule
inline constexpr int WINDING = 2;

// Mapping modes; drawings map to pixels themselves, so only the identity mode exists.
inline constexpr int MM_TEXT = 1;

// Everything a drawing call depends on besides its own arguments.
struct CDrawState {
    HGDIOBJ pen = GetStockObject(BLACK_PEN);
    HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
    HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    std::uint32_t textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    int mapMode = MM_TEXT;
    CPoint position;  // where LineTo starts

    LOGPEN LogPen() const;
    LOGBRUSH LogBrush() const;
    LOGFONTA LogFont() const;
};

class CDrawContext {
public:
    CDrawContext() = default;
    virtual ~CDrawContext();
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // Selects a pen, brush or font and returns the one of that kind it replaces; a null handle
    // changes nothing and returns null.
    virtual HGDIOBJ SelectObject(const HGDIOBJ& object);
    HGDIOBJ SelectObject(const CGdiObject& object) { return SelectObject(object.GetSafeHandle()); }
    HGDIOBJ SelectStockObject(int stockId) { return SelectObject(GetStockObject(stockId)); }

    // Modes. Each returns the previous value, or 0 (and changes nothing) for a value it does
    // not know.
    virtual int SetROP2(int mode);
    virtual int SetBkMode(int mode);
    virtual COLORREF SetBkColor(COLORREF color);
    virtual COLORREF SetTextColor(COLORREF color);
    virtual std::uint32_t SetTextAlign(std::uint32_t flags);
    virtual int SetPolyFillMode(int mode);
    virtual int SetMapMode(int mode);

    // Saves the state; returns its level (1 for the first). RestoreDC(level) goes back to that
    // level, RestoreDC(-n) to the n-th most recent; false for a level that is not saved.
    virtual int SaveDC();
    virtual bool RestoreDC(int level);

    // The palette through which palette-relative and palette-index colours resolve; plain RGB
    // entries.
    virtual void SelectPalette(std::span<const COLORREF> entries);
    const std::vector<COLORREF>& GetPalette() const { return m_palette; }
    COLORREF ResolveColor(COLORREF color) const { return ResolveColorRef(color, m_palette); }

    const CDrawState& GetState() const { return m_state; }
    int GetROP2() const { return m_state.rop2; }
    int GetBkMode() const { return m_state.bkMode; }
    COLORREF GetBkColor() const { return m_state.bkColor; }
    COLORREF GetTextColor() const { return m_state.textColor; }
    std::uint32_t GetTextAlign() const { return m_state.textAlign; }
    int GetPolyFillMode() const { return m_state.polyFillMode; }
    int GetMapMode() const { return m_state.mapMode; }
    CPoint GetCurrentPosition() const { return m_state.position; }
    const HGDIOBJ& GetCurrentPen() const { return m_state.pen; }
    const HGDIOBJ& GetCurrentBrush() const { return m_state.brush; }
    const HGDIOBJ& GetCurrentFont() const { return m_state.font; }

    // Drawing, in device pixels. Lines use the pen and the raster operation; closed figures are
    // outlined with the pen and filled with the brush; the polygon fill follows the fill mode.
    virtual CPoint MoveTo(CPoint point);
    virtual bool LineTo(CPoint point) = 0;
    virtual bool Polyline(std::span<const CPoint> points) = 0;
    virtual bool Polygon(std::span<const CPoint> points) = 0;
    // The figures fit into `box` (right and bottom excluded, as with every rectangle).
    virtual bool Ellipse(const CRect& box) = 0;
    virtual bool Rectangle(const CRect& box) = 0;
    virtual bool SetPixel(CPoint point, COLORREF color) = 0;
    // Fills without an outline and without the raster operation.
    virtual bool FillRect(const CRect& box, const HGDIOBJ& brush) = 0;
    virtual bool FillSolidRect(const CRect& box, COLORREF color) = 0;

    // Text (UTF-8) in the selected font, placed by the text alignment at (x, y), turned by the
    // font's escapement; drawn in the text colour over the background colour unless the
    // background mode is transparent.
    virtual bool TextOut(std::int32_t x, std::int32_t y, std::string_view text) = 0;
    // The size of the text's box in the selected font, unturned.
    virtual CSize GetTextExtent(std::string_view text) = 0;

protected:
    CDrawState m_state;
    std::vector<CDrawState> m_saved;
    std::vector<COLORREF> m_palette;
};

// Selects an object into a context for as long as it lives, then puts the previous one back.
class CSelectObjectScope {
public:
    CSelectObjectScope(CDrawContext& dc, const HGDIOBJ& object)
        : m_dc(dc), m_previous(dc.SelectObject(object)) {}
    ~CSelectObjectScope() {
        if (m_previous)
            m_dc.SelectObject(m_previous);
    }
    CSelectObjectScope(const CSelectObjectScope&) = delete;
    CSelectObjectScope& operator=(const CSelectObjectScope&) = delete;

private:
    CDrawContext& m_dc;
    HGDIOBJ m_previous;
};
