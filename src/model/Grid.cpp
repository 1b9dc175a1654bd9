/*
 * Implements the plan grid: repair and validity rules for its pitches and divisions, snapping
 * coordinates to its lines or fine steps, drawing into a pixel rectangle, and archiving. Snapping
 * and drawing both do nothing for a grid that fails IsValid. Loading and copying end in
 * RepairValues, so zero, negative or not-a-number pitches and division counts are normalised
 * before use. Draw without arguments maps through the rectangle and extent left by the last FitTo,
 * or by SetDefaults, so the fit must come first. A file-local table pairs each style code with its
 * name.
 */
#include "Grid.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "framework/Archive.h"
#include "framework/DrawContext.h"
#include "geometry/3DPoint.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

namespace {

struct StyleEntry {
    std::int32_t code;
    std::string_view name;
};

// The table order is the index used by StyleCode and StyleCount; the codes are not contiguous, so
// 3 to 6 have no entry and fail IsValid.
constexpr std::array<StyleEntry, 5> kStyles{{
    {GRID_STYLE_NONE, "なし"},
    {GRID_STYLE_DOT, "点"},
    {GRID_STYLE_LINE, "線"},
    {GRID_STYLE_RECTANGLE, "矩形"},
    {GRID_STYLE_CIRCLE, "丸"},
}};

// The grid line nearest to `value` on an axis with lines at origin + k * pitch.
double SnapToPitch(double value, double origin, double pitch) {
    // Adding half a pitch before floor rounds to the nearest line: with origin 0 and pitch 0.455,
    // a value of 1.0 gives floor(2.697) = 2, so 0.91.
    return std::floor((value - origin + pitch / 2.0) / pitch) * pitch + origin;
}

double RepairPitch(double pitch) {
    // A damaged file can carry a pitch that is not a number; it is treated like a missing one.
    if (pitch == 0.0 || std::isnan(pitch))
        return 1.0;
    // An infinite pitch passes through unchanged, as does a pitch of kMaxPitch or more; IsValid
    // then rejects the grid.
    return pitch < 0.0 ? -pitch : pitch;
}

// The same as RepairPitch for counts: 0 becomes 1 and -5 becomes 5; counts above kMaxDiv stay and
// are rejected by IsValid.
std::int32_t RepairDivisions(std::int32_t divisions) {
    if (divisions == 0)
        return 1;
    if (divisions == INT32_MIN)  // has no positive counterpart
        return INT32_MAX;
    return divisions < 0 ? -divisions : divisions;
}

// The grid positions on one axis inside [low, high]: origin + (first + i) * pitch for i below
// count. Empty when there are none or more than `limit`.
struct AxisPositions {
    double origin = 0.0;
    double pitch = 0.0;
    // first is the index, counted in pitches from origin, of the lowest line at or above low;
    // count lines follow from it.
    double first = 0.0;
    std::int64_t count = 0;

    double At(std::int64_t i) const { return origin + (first + static_cast<double>(i)) * pitch; }
};

AxisPositions PositionsInside(double low, double high, double origin, double pitch, double limit) {
    AxisPositions axis{origin, pitch, 0.0, 0};
    // Start from the line nearest the lower edge; it may lie just below the area.
    double first = std::floor((low - origin + pitch / 2.0) / pitch);
    if (origin + first * pitch < low - GEOMETRY_EPSILON)
        first += 1.0;
    // With low 1.0, high 3.0, origin 0 and pitch 0.455: first starts at 2 (0.91, below 1.0), moves
    // to 3 (1.365), and span is floor(3.593) + 1 = 4, giving 1.365, 1.82, 2.275 and 2.73. An area
    // with high below low gives a span under 1, so the axis stays empty.
    double span = std::floor((high + GEOMETRY_EPSILON - (origin + first * pitch)) / pitch) + 1.0;
    // Not-a-number bounds or positions fail both comparisons and leave the axis empty.
    if (!(span >= 1.0) || !(span <= limit))
        return axis;
    axis.first = first;
    axis.count = static_cast<std::int64_t>(span);
    return axis;
}

// The box of `size` pixels whose top left corner lies `lead` pixels up and left of `p`; pinned
// to the int range near its ends.
CRect BoxAt(CPoint p, std::int32_t lead, std::int32_t size) {
    // The sums are made in double so that they cannot overflow int before being pinned.
    double left = static_cast<double>(p.x) - lead;
    double top = static_cast<double>(p.y) - lead;
    return CRect(ClampToInt(left), ClampToInt(top), ClampToInt(left + size),
                 ClampToInt(top + size));
}

// Pixels between two neighbouring lines of `pitch` at `worldPerPixel`.
double PitchPixels(double pitch, double worldPerPixel) {
    // The absolute value makes the kMinPitchPixels test independent of the scale's sign on either
    // axis.
    return std::fabs(pitch / worldPerPixel);
}

}  // namespace

void CGrid::Reset() {
    m_bShow = 0;
    m_bShowXAxis = 0;
    m_bShowYAxis = 0;
    m_nStyle = GRID_STYLE_NONE;
    m_origin = CRealPoint();
    m_pitch = CRealSize();
    m_nDivX = 0;
    m_nDivY = 0;
    m_nRadius = 0;
    m_crGrid = 0;
    m_crXAxis = 0;
    m_crYAxis = 0;
    m_extent = CRealRect();
    m_rcPixels = CRect();
}

void CGrid::SetDefaults() {
    m_bShow = 1;
    m_bShowXAxis = 1;
    m_bShowYAxis = 1;
    m_nStyle = GRID_STYLE_LINE;
    m_origin = CRealPoint(0.0, 0.0);
    m_pitch = CRealSize(0.455, 0.455);
    m_nDivX = 10;
    m_nDivY = 10;
    m_nRadius = 3;
    m_crGrid = PALETTERGB(192, 192, 192);
    m_crXAxis = PALETTERGB(0, 0, 255);
    m_crYAxis = PALETTERGB(0, 0, 255);
    m_extent = CRealRect(-10.0, -10.0, 10.0, 10.0);
    m_rcPixels = CRect(0, 0, 100, 100);
}

void CGrid::CopyFrom(const CGrid& other) {
    // A self-copy skips the assignment, but the values are still repaired.
    if (&other != this)
        *this = other;
    RepairValues();
}

void CGrid::RepairValues() {
    m_pitch.cx = RepairPitch(m_pitch.cx);
    m_pitch.cy = RepairPitch(m_pitch.cy);
    m_nDivX = RepairDivisions(m_nDivX);
    m_nDivY = RepairDivisions(m_nDivY);
}

bool CGrid::IsValid() const {
    auto pitchValid = [](double pitch) { return pitch > 0.0 && pitch < kMaxPitch; };
    auto divisionsValid = [](std::int32_t divisions) {
        return divisions >= 1 && divisions <= kMaxDiv;
    };
    return !StyleName(m_nStyle).empty() && pitchValid(m_pitch.cx) && pitchValid(m_pitch.cy) &&
           divisionsValid(m_nDivX) && divisionsValid(m_nDivY);
}

CRealSize CGrid::GetStep() const {
    if (!IsValid())
        return CRealSize(1.0, 1.0);
    // With the defaults, 0.455 / 10 gives a fine step of 0.0455 m on each axis.
    return CRealSize(m_pitch.cx / m_nDivX, m_pitch.cy / m_nDivY);
}

bool CGrid::SnapX(double& x) const {
    if (!IsValid())
        return false;
    x = SnapToPitch(x, m_origin.x, m_pitch.cx);
    return true;
}

bool CGrid::SnapY(double& y) const {
    if (!IsValid())
        return false;
    y = SnapToPitch(y, m_origin.y, m_pitch.cy);
    return true;
}

bool CGrid::SnapXFine(double& x) const {
    if (!IsValid())
        return false;
    // Fine snapping keeps the same origin, and the pitch is a whole number of steps, so every main
    // line is also a fine line.
    x = SnapToPitch(x, m_origin.x, GetStep().cx);
    return true;
}

bool CGrid::SnapYFine(double& y) const {
    if (!IsValid())
        return false;
    y = SnapToPitch(y, m_origin.y, GetStep().cy);
    return true;
}

bool CGrid::SnapPointFine(C3DPoint& point) const {
    // The && stops after a failed x, but both halves test the same IsValid, so either both
    // coordinates move or neither does.
    return SnapXFine(point.x) && SnapYFine(point.y);
}

void CGrid::FitTo(const CRect& pixels, const CRealRect& extent) {
    m_rcPixels = pixels;
    m_extent = extent;
}

void CGrid::Draw(CDrawContext* dc, const CRect& pixels, const CRealRect& extent) {
    FitTo(pixels, extent);
    Draw(dc);
}

void CGrid::Draw(CDrawContext* dc) const {
    if (dc == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return;
    }
    // An empty pixel rectangle draws nothing at all, not even the axes.
    if (!IsValid() || m_rcPixels.IsRectEmpty())
        return;
    // The normalised copy supplies the low and high bounds for the range tests; the mapping still
    // uses m_extent as stored.
    CRealRect area = m_extent;
    area.Normalize();
    CRealSize worldPerPixel = GetScale(m_rcPixels, m_extent);
    auto toDevice = [this](double x, double y) {
        return WorldToDevice(m_rcPixels, m_extent, CRealPoint(x, y));
    };

    if (m_bShow != 0 && m_nStyle != GRID_STYLE_NONE) {
        AxisPositions columns;
        AxisPositions rows;
        // Below kMinPitchPixels an axis keeps count 0: at 0.2 m per pixel a 0.455 pitch is 2.3
        // pixels and is skipped. Lines still draw on the other axis, but marks need both axes and
        // vanish.
        if (PitchPixels(m_pitch.cx, worldPerPixel.cx) >= kMinPitchPixels) {
            columns = PositionsInside(area.x1, area.x2, m_origin.x, m_pitch.cx, kMaxLinesPerAxis);
        }
        if (PitchPixels(m_pitch.cy, worldPerPixel.cy) >= kMinPitchPixels) {
            rows = PositionsInside(area.y1, area.y2, m_origin.y, m_pitch.cy, kMaxLinesPerAxis);
        }

        CPen pen;
        pen.CreatePen(PS_SOLID, 1, m_crGrid);
        CSelectObjectScope penScope(*dc, pen.GetSafeHandle());
        if (m_nStyle == GRID_STYLE_LINE) {
            for (std::int64_t i = 0; i < columns.count; ++i) {
                // Only the mapped x is used; each line runs the full pixel height, whatever the
                // extent.
                std::int32_t px = toDevice(columns.At(i), area.y1).x;
                dc->MoveTo(CPoint(px, m_rcPixels.top));
                dc->LineTo(CPoint(px, m_rcPixels.bottom));
            }
            for (std::int64_t i = 0; i < rows.count; ++i) {
                std::int32_t py = toDevice(area.x1, rows.At(i)).y;
                dc->MoveTo(CPoint(m_rcPixels.left, py));
                dc->LineTo(CPoint(m_rcPixels.right, py));
            }
        } else if (static_cast<double>(columns.count) * static_cast<double>(rows.count) <=
                   kMaxMarks) {
            // Marks are drawn only when columns times rows, multiplied in doubles so the product
            // cannot overflow, is at most kMaxMarks. The null brush leaves rectangle and circle
            // marks hollow.
            CSelectObjectScope brushScope(*dc, GetStockObject(NULL_BRUSH));
            // A radius of 0 or less draws as 1, and one above kMaxMarkRadius draws at that limit.
            std::int32_t radius = std::clamp(m_nRadius, 1, kMaxMarkRadius);
            for (std::int64_t j = 0; j < rows.count; ++j) {
                for (std::int64_t i = 0; i < columns.count; ++i) {
                    CPoint p = toDevice(columns.At(i), rows.At(j));
                    if (m_nStyle == GRID_STYLE_DOT) {
                        // A dot is a filled square `radius` pixels wide over the point.
                        dc->FillSolidRect(BoxAt(p, (radius - 1) / 2, radius), m_crGrid);
                    } else {
                        // Radius 3 gives a box of 7 pixels from x-3 to x+4, centred on the point.
                        CRect box = BoxAt(p, radius, 2 * radius + 1);
                        if (m_nStyle == GRID_STYLE_RECTANGLE)
                            dc->Rectangle(box);
                        else
                            dc->Ellipse(box);
                    }
                }
            }
        }
    }

    // The base axes go over the grid, each only while it passes through the area.
    if (m_bShowXAxis != 0 && m_origin.y >= area.y1 - GEOMETRY_EPSILON &&
        m_origin.y <= area.y2 + GEOMETRY_EPSILON) {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, m_crXAxis);
        CSelectObjectScope penScope(*dc, pen.GetSafeHandle());
        // Only the mapped y of the base point is used; the axis spans the whole pixel width in its
        // own pen, selected after the grid pen's scope has closed.
        std::int32_t py = toDevice(area.x1, m_origin.y).y;
        dc->MoveTo(CPoint(m_rcPixels.left, py));
        dc->LineTo(CPoint(m_rcPixels.right, py));
    }
    if (m_bShowYAxis != 0 && m_origin.x >= area.x1 - GEOMETRY_EPSILON &&
        m_origin.x <= area.x2 + GEOMETRY_EPSILON) {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, m_crYAxis);
        CSelectObjectScope penScope(*dc, pen.GetSafeHandle());
        std::int32_t px = toDevice(m_origin.x, area.y1).x;
        dc->MoveTo(CPoint(px, m_rcPixels.top));
        dc->LineTo(CPoint(px, m_rcPixels.bottom));
    }
}

void CGrid::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CGrid", kSchema);
        // Fields are written in exactly the order the schema 2 branch below reads them; the extent
        // and pixel rectangle are not stored.
        ar << m_bShow << m_bShowXAxis << m_bShowYAxis << m_nStyle;
        m_origin.Serialize(ar);
        m_pitch.Serialize(ar);
        ar << m_nDivX << m_nDivY << m_nRadius << m_crGrid << m_crXAxis << m_crYAxis;
        return;
    }
    std::string name;
    std::uint32_t schema = 0;
    ar >> name >> schema;
    if (name != "CGrid")
        ar.Fail(CArchiveException::badClass, "expected CGrid, found \"" + name + "\"");
    // Reset comes before the fields are read, so what schema 1 lacks starts at zero. RepairValues
    // then turns the zero divisions into 1, while the base point stays (0, 0).
    Reset();
    if (schema < 1 || schema > kSchema)
        ar.Fail(CArchiveException::BadSchema(name, schema, kSchema));
    ar >> m_bShow >> m_bShowXAxis >> m_bShowYAxis >> m_nStyle;
    if (schema >= 2) {
        m_origin.Serialize(ar);
        m_pitch.Serialize(ar);
        ar >> m_nDivX >> m_nDivY;
    } else {
        // Schema 1 holds the pitch as two bare doubles, not through CRealSize::Serialize.
        ar >> m_pitch.cx >> m_pitch.cy;
    }
    ar >> m_nRadius >> m_crGrid >> m_crXAxis >> m_crYAxis;
    // Pitches still out of range after repair leave the grid invalid, so it then neither snaps nor
    // draws.
    RepairValues();
}

int CGrid::StyleCount() {
    return static_cast<int>(kStyles.size());
}

// index is a position in kStyles, not a style code: index 2 gives GRID_STYLE_LINE, index 3 gives
// 7.
std::int32_t CGrid::StyleCode(int index) {
    if (index < 0 || index >= StyleCount())
        return -1;
    return kStyles[static_cast<std::size_t>(index)].code;
}

std::string_view CGrid::StyleName(std::int32_t code) {
    // A linear search over the table; an unknown code gives an empty view.
    for (const StyleEntry& entry : kStyles) {
        if (entry.code == code)
            return entry.name;
    }
    return {};
}
