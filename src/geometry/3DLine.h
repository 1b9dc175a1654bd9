// A straight segment between two points. Most tests work on its plan projection (x, y).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Object.h"
#include "framework/RealPoint.h"
#include "geometry/3DMatrix.h"
#include "geometry/3DPoint.h"
#include "geometry/3DVector.h"

class CDrawContext;
class CPen;
class C3DLine;

using C3DLineList = std::vector<std::unique_ptr<C3DLine>>;

class C3DLine : public CObject {
    DECLARE_SERIAL(C3DLine)
public:
    static constexpr std::uint32_t kSchema = 2;  // schema 1 had the tag first and no label

    C3DPoint m_start;
    C3DPoint m_end;
    std::int32_t m_nTag = 0;
    std::string m_strLabel;

    C3DLine() = default;
    // Takes the points as they are, with their tags and labels.
    C3DLine(const C3DPoint& start, const C3DPoint& end, std::int32_t tag = 0,
            std::string_view label = {})
        : m_start(start), m_end(end), m_nTag(tag), m_strLabel(label) {}
    C3DLine(const C3DLine&) = default;
    C3DLine& operator=(const C3DLine&) = default;

    // Set both points' coordinates (their tags and labels stay), the tag and the label.
    void Set(double x1, double y1, double z1, double x2, double y2, double z2, std::int32_t tag = 0,
             std::string_view label = {});
    void Set(const C3DPoint& p1, const C3DPoint& p2, std::int32_t tag = 0,
             std::string_view label = {});
    void Reset();

    // end - start.
    C3DVector Direction() const { return m_end.Vector() - m_start.Vector(); }
    double Length() const { return Direction().Length(); }
    C3DPoint MidPoint() const;

    // The point of the infinite line nearest to p; the start point for a line shorter than
    // GEOMETRY_EPSILON. A new point (tag 0, no label).
    C3DPoint Foot(const C3DPoint& p) const;
    // Foot of p on the line moved to p's height.
    C3DPoint FootAtHeight(const C3DPoint& p) const;
    double Distance(const C3DPoint& p) const;
    double Distance2D(double x, double y) const;

    // C3DVector::Classify2D(start, end, p): 2 left, -2 right, -1 behind the start, 0 on the
    // segment, 1 beyond the end.
    int Classify2D(const C3DPoint& p) const { return Classify2D(p.x, p.y); }
    int Classify2D(double x, double y) const;
    // On the closed segment in plan.
    bool Contains2D(double x, double y) const { return Classify2D(x, y) == 0; }
    bool Contains2D(const C3DPoint& p) const { return Contains2D(p.x, p.y); }
    // On the segment in the plan, y-z and x-z projections alike.
    bool Contains3D(double x, double y, double z) const;
    bool ContainsLine2D(const C3DLine& other) const;
    // p and q lie strictly on opposite sides of the line.
    bool Straddles2D(const C3DPoint& p, const C3DPoint& q) const;
    bool Straddles2D(const C3DLine& other) const { return Straddles2D(other.m_start, other.m_end); }
    // The plan segments meet (touching end points included).
    bool Intersects2D(const C3DLine& other) const;
    // Collinear segments sharing more than one point.
    bool Overlaps2D(const C3DLine& other) const;
    // The stretch of this segment that other runs along, written to `common`, and the parts of
    // this segment outside it appended to `pieces` (start side first). 0 when the segments cross
    // or other does not reach this segment; 1 otherwise. Both outputs are optional.
    int CommonPart2D(const C3DLine& other, C3DLine* common, C3DLineList* pieces) const;
    // Where the two lines cross in plan: `out` is the point of this line above or below the
    // crossing, with this line's height there. 1 when it lies on both segments in plan, -1 when
    // outside either, 0 when the lines are parallel in plan (or one has no plan extent). `out`
    // is required.
    int Intersect3D(const C3DLine& other, C3DPoint* out) const;

    // Scales the segment to `length` (when it has a length): from the start, or, with `keepEnd`,
    // back from the end.
    void SetLength(double length, bool keepEnd);

    void Translate(const C3DVector& offset);
    void Transform(const C3DMatrix& matrix);
    void RotateAboutVertical(const C3DPoint& centre, double angle);
    void RotateAboutAxis(const C3DVector& axis, double angle);

    // Draws the segment with `pen` (the context's own when null or without a device object) and
    // the raster operation; both are restored afterwards.
    void Draw(CDrawContext* dc, const CPen* pen, int drawMode, const CRect& deviceRect,
              const CRealRect& worldRect) const;

    void Serialize(CArchive& ar) override;
};
