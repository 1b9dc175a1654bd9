// An ordered chain of owned points: the base of every outline, the point list of a shape under
// construction, a cutting path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/PenEx.h"
#include "framework/DrawContext.h"
#include "framework/Object.h"
#include "framework/RealPoint.h"
#include "geometry/3DBox.h"
#include "geometry/3DLine.h"
#include "geometry/3DMatrix.h"
#include "geometry/3DPoint.h"

class C3DPolyline;

using C3DPolylineList = std::vector<std::unique_ptr<C3DPolyline>>;

class C3DPolyline : public CObject {
    DECLARE_SERIAL(C3DPolyline)
public:
    static constexpr std::uint32_t kSchema = 2;  // schema 1 had the tag before the points, no label

    std::int32_t m_nTag = 0;
    std::string m_strLabel;

    C3DPolyline() = default;
    C3DPolyline(const C3DPolyline& other);
    C3DPolyline& operator=(const C3DPolyline& other);
    C3DPolyline(C3DPolyline&&) = default;
    C3DPolyline& operator=(C3DPolyline&&) = default;

    // No points, tag 0, no label.
    void Reset();

    // Appends a new point and returns it; the point lives as long as it stays in the list.
    C3DPoint* AddPoint(double x, double y, double z, std::int32_t tag = 0,
                       std::string_view label = {});
    // Appends a copy of `point`, tag and label included.
    C3DPoint* AddPoint(const C3DPoint& point);
    // Inserts a copy before position `index` (GetCount() appends); null for an index outside.
    C3DPoint* InsertPoint(int index, const C3DPoint& point);
    // False for an index outside the list.
    bool RemovePoint(int index);
    // Replaces the points by copies of `count` points of `points`; false (with a report) when
    // the array is absent, or when count is negative.
    bool SetPoints(const C3DPoint* points, int count);

    int GetCount() const { return static_cast<int>(m_points.size()); }
    // The i-th point; null outside the list.
    C3DPoint* GetPoint(int i);
    const C3DPoint* GetPoint(int i) const;

    // The segment from point i to point i + 1 (no closing segment). `outLine` is required.
    bool GetSegment(int i, C3DLine* outLine) const;

    // The plan extent (x1, y1) - (x2, y2); all zero without points.
    CRealRect Bounds2D() const;
    // The box of the points; the zero box without points.
    C3DBox Bounds() const;

    // Same count and each point within GEOMETRY_EPSILON of its counterpart.
    bool IsEqual(const C3DPolyline& other) const;

    void Translate(const C3DVector& offset);
    C3DPolyline& operator+=(const C3DVector& offset) {
        Translate(offset);
        return *this;
    }
    C3DPolyline& operator-=(const C3DVector& offset) {
        Translate(-offset);
        return *this;
    }
    void Transform(const C3DMatrix& matrix);
    void RotateAboutVertical(const C3DPoint& centre, double angle);
    void RotateAboutAxis(const C3DVector& axis, double angle);

    // Draws the open chain with `pen` (the context's own when null or without a device object)
    // and the raster operation; both are restored. Nothing below two points.
    void Draw(CDrawContext* dc, const CPen* pen, int drawMode, const CRect& deviceRect,
              const CRealRect& worldRect) const;

    // Joins segments into chains: a segment is appended to the first chain whose last point
    // lies within GEOMETRY_EPSILON of one of its end points (turned round when it is its end
    // point that meets the chain); any other segment starts a new chain. Every chain is
    // appended to `outPolylines` as a new polyline. Both lists are required.
    static bool ChainLines(const C3DLineList* lines, C3DPolylineList* outPolylines);

    void Serialize(CArchive& ar) override;

protected:
    std::vector<std::unique_ptr<C3DPoint>> m_points;
};

// A polyline with the drawing attributes of a C3DLineEx. The arrow attributes are stored for the
// callers that draw arrowed chains; this library draws none.
class C3DPolylineEx : public C3DPolyline {
    DECLARE_SERIAL(C3DPolylineEx)
public:
    static constexpr std::uint32_t kSchema = 1;

    CPenEx m_pen;
    std::int32_t m_nDrawMode = R2_COPYPEN;
    std::int32_t m_nArrowFlags = 0;
    double m_dArrowLength = 0.0;  // metres
    double m_dArrowAngle = 0.0;   // radians, half the opening of a head
    double m_dLineWidth = 0.0;    // metres

    C3DPolylineEx() = default;
    C3DPolylineEx(const C3DPolylineEx&) = default;
    C3DPolylineEx& operator=(const C3DPolylineEx&) = default;

    void Reset();

    void Serialize(CArchive& ar) override;
};
