// The drawing grid of the plan views: a base point, a pitch on each axis, the divisions of one
// pitch for fine snapping, a display style and the colours of the grid and its two base axes.
//
// The document owns one grid and stores it in the project file; the grid dialog and the plan
// palette edit copies of it; the plan views draw it and snap cursor positions to it.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/ColorRef.h"
#include "framework/DeviceTypes.h"
#include "framework/RealPoint.h"

class CArchive;
class CDrawContext;
class C3DPoint;

// Display styles.
inline constexpr std::int32_t GRID_STYLE_NONE = 0;
inline constexpr std::int32_t GRID_STYLE_DOT = 1;
inline constexpr std::int32_t GRID_STYLE_LINE = 2;
inline constexpr std::int32_t GRID_STYLE_RECTANGLE = 7;
inline constexpr std::int32_t GRID_STYLE_CIRCLE = 8;

class CGrid {
public:
    static constexpr std::uint32_t kSchema = 2;  // schema 1 had no base point and no divisions

    // Pitches must lie strictly between 0 and this (metres), divisions between 1 and kMaxDiv.
    static constexpr double kMaxPitch = 100.0;
    static constexpr std::int32_t kMaxDiv = 100;
    // Grid lines or marks closer than this many pixels are not drawn.
    static constexpr double kMinPitchPixels = 4.0;
    // However large the pixel rectangle, no more lines on one axis and no more marks in all are
    // drawn; a grid that would need more is left out like one that is too dense.
    static constexpr double kMaxLinesPerAxis = 65536.0;
    static constexpr double kMaxMarks = 4194304.0;
    // Mark sizes beyond this (a damaged file) are drawn at this size.
    static constexpr std::int32_t kMaxMarkRadius = 100;

    std::int32_t m_bShow = 0;
    std::int32_t m_bShowXAxis = 0;
    std::int32_t m_bShowYAxis = 0;
    std::int32_t m_nStyle = GRID_STYLE_NONE;
    CRealPoint m_origin;  // base point, metres
    CRealSize m_pitch;    // metres
    std::int32_t m_nDivX = 0;
    std::int32_t m_nDivY = 0;
    std::int32_t m_nRadius = 0;  // size of a dot, rectangle or circle mark, pixels
    COLORREF m_crGrid = 0;
    COLORREF m_crXAxis = 0;
    COLORREF m_crYAxis = 0;
    // Not stored: the world extent and the pixel rectangle the grid was last fitted to.
    CRealRect m_extent;
    CRect m_rcPixels;

    // A grid with the defaults.
    CGrid() { SetDefaults(); }

    // Every field 0, empty rectangles.
    void Reset();
    // A shown grid of lines, pitch 0.455 m with 10 divisions, base point (0, 0), both axes
    // shown.
    void SetDefaults();
    // Copies every field, then repairs the values.
    void CopyFrom(const CGrid& other);
    // A pitch of 0 (or not a number) becomes 1.0 and a negative one is negated; a division
    // count of 0 becomes 1 and a negative one is negated.
    void RepairValues();
    // A named style, pitches strictly between 0 and kMaxPitch, divisions 1 to kMaxDiv.
    bool IsValid() const;

    // The fine step, pitch / divisions on each axis; (1, 1) for an invalid grid.
    CRealSize GetStep() const;

    // Replace the coordinate by that of the nearest grid line (a coordinate exactly between two
    // lines goes to the upper one). An invalid grid leaves it and gives false.
    bool SnapX(double& x) const;
    bool SnapY(double& y) const;
    // The same with the fine step.
    bool SnapXFine(double& x) const;
    bool SnapYFine(double& y) const;
    // Snaps x and y with the fine step; z stays.
    bool SnapPointFine(C3DPoint& point) const;

    // Remembers the pixel rectangle and the world extent it shows.
    void FitTo(const CRect& pixels, const CRealRect& extent);
    // Draws into the fitted rectangle: the grid's lines or marks when it is shown, then the base
    // axes whose flags are set. An invalid grid draws nothing. Pens and brushes selected for it
    // are put back.
    void Draw(CDrawContext* dc) const;
    // Fits the grid to the view's pixels and world extent, then draws it.
    void Draw(CDrawContext* dc, const CRect& pixels, const CRealRect& extent);

    void Serialize(CArchive& ar);

    static int StyleCount();
    // The code of style entry `index`; -1 outside the table.
    static std::int32_t StyleCode(int index);
    // The style's name; empty for an unknown code.
    static std::string_view StyleName(std::int32_t code);
};
