// A drawing context that draws nothing and writes down every call, with the state in force, so
// tests can read back what was drawn, with which pen, brush, font and modes, and whether every
// selection was restored. Text extents are whatever the test injects.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/DrawContext.h"

enum class DrawCall {
    selectObject,
    setROP2,
    setBkMode,
    setBkColor,
    setTextColor,
    setTextAlign,
    setPolyFillMode,
    setMapMode,
    saveDC,
    restoreDC,
    selectPalette,
    moveTo,
    lineTo,
    polyline,
    polygon,
    ellipse,
    rectangle,
    setPixel,
    fillRect,
    fillSolidRect,
    textOut,
    getTextExtent,
};

struct CDrawRecord {
    DrawCall call = DrawCall::moveTo;
    // moveTo: the point; lineTo: from and to; polyline, polygon: the vertices; setPixel, textOut:
    // the point.
    std::vector<CPoint> points;
    CRect rect;        // ellipse, rectangle, fillRect, fillSolidRect; getTextExtent: (0, 0, cx, cy)
    std::string text;  // textOut, getTextExtent
    // The value set (modes, colours, text alignment, restore level), the colour of setPixel and
    // fillSolidRect, the level saveDC returned, the number of palette entries.
    std::int64_t value = 0;
    HGDIOBJ object;      // selectObject, fillRect
    bool result = true;  // what the call returned as success
    CDrawState state;    // the state after the call
};

class CRecordingDrawContext : public CDrawContext {
public:
    using TextExtentFunction = std::function<CSize(std::string_view text, const LOGFONTA& font)>;

    const std::vector<CDrawRecord>& Records() const { return m_records; }
    std::vector<CDrawRecord> RecordsOf(DrawCall call) const;
    std::size_t CountOf(DrawCall call) const;
    void ClearRecords() { m_records.clear(); }

    // Extents GetTextExtent returns: the one set for the exact text, else the function's, else
    // (0, 0).
    void SetTextExtent(std::string text, CSize extent) { m_extents[std::move(text)] = extent; }
    void SetTextExtentFunction(TextExtentFunction function) {
        m_extentFunction = std::move(function);
    }

    HGDIOBJ SelectObject(const HGDIOBJ& object) override;
    using CDrawContext::SelectObject;
    int SetROP2(int mode) override;
    int SetBkMode(int mode) override;
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;
    std::uint32_t SetTextAlign(std::uint32_t flags) override;
    int SetPolyFillMode(int mode) override;
    int SetMapMode(int mode) override;
    int SaveDC() override;
    bool RestoreDC(int level) override;
    void SelectPalette(std::span<const COLORREF> entries) override;

    CPoint MoveTo(CPoint point) override;
    bool LineTo(CPoint point) override;
    bool Polyline(std::span<const CPoint> points) override;
    bool Polygon(std::span<const CPoint> points) override;
    bool Ellipse(const CRect& box) override;
    bool Rectangle(const CRect& box) override;
    bool SetPixel(CPoint point, COLORREF color) override;
    bool FillRect(const CRect& box, const HGDIOBJ& brush) override;
    bool FillSolidRect(const CRect& box, COLORREF color) override;
    bool TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    CSize GetTextExtent(std::string_view text) override;

private:
    CDrawRecord& Add(DrawCall call);

    std::vector<CDrawRecord> m_records;
    std::map<std::string, CSize, std::less<>> m_extents;
    TextExtentFunction m_extentFunction;
};
