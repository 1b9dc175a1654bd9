// The closed outline of a building element: a space's floor outline, a wall's face, a roof
// plane, an opening. The points are read as a closed ring (the last connects back to the
// first); most questions are answered on the plan projection, and operations in the element's
// own plane first turn a copy into the horizontal, work there and turn the results back.
//
// A polygon shares the polyline's run-time class and writes its own record in place inside its
// owner's record; it is never written through the archive's object mechanism by itself (read
// back, such a record would make a polyline). Its points are objects of that mechanism.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/3DLine.h"
#include "geometry/3DPlane.h"
#include "geometry/3DPolyline.h"
#include "geometry/3DVector.h"

class CBrush;
class CDrawContext;
class CPen;
class C3DPolygon;

using C3DPolygonList = std::vector<std::unique_ptr<C3DPolygon>>;

// Told the number of steps done (one per edge) during a long cut, so a progress bar can follow.
using PolygonProgress = std::function<void(int step)>;
// Called once per step so that the caller can process its window messages.
using PolygonMessagePump = std::function<void()>;

class C3DPolygon : public C3DPolyline {
public:
    static constexpr std::uint32_t kSchema = 1;

    // ClassifyPoint2D.
    static constexpr int pointUnknown = 0;  // fewer than two points
    static constexpr int pointInside = 1;
    static constexpr int pointOutside = 2;
    static constexpr int pointOnBoundary = 4;

    // ClassifyLine2D and ClassifyPolygon2D bits.
    static constexpr int lineInside = 1;         // some piece lies inside
    static constexpr int lineOutside = 2;        // some piece lies outside
    static constexpr int lineAlongBoundary = 4;  // some piece runs along the boundary
    static constexpr int lineMeetsBoundary = 8;  // the segment touches or crosses the boundary

    // Validate.
    static constexpr int outlineValid = 0;
    static constexpr int outlineTooFewPoints = -1;
    static constexpr int outlineZeroEdge = -2;
    static constexpr int outlineNoPlane = -4;   // the first three points span no plane
    static constexpr int outlineOffPlane = -5;  // a point lies off that plane
    static constexpr int outlineEdgesOverlap = -6;
    static constexpr int outlineEdgesCross = -7;
    static constexpr int outlineNotTurnable = -100;  // cannot be turned into the horizontal

    // Hatch lines are cuts by the planes whose normal is the step, one every |step| along it;
    // zero means no hatching.
    C3DVector m_hatchStep;
    // Made from the step by BuildHatch; not stored, not copied.
    C3DLineList m_hatchLines;

    C3DPolygon() = default;
    // The outline (points, tag, label) of a polyline.
    explicit C3DPolygon(const C3DPolyline& outline) : C3DPolyline(outline) {}
    // Copies the outline and the hatch step; the hatch lines are not copied.
    C3DPolygon(const C3DPolygon& other);
    C3DPolygon& operator=(const C3DPolygon& other);
    C3DPolygon(C3DPolygon&&) = default;
    C3DPolygon& operator=(C3DPolygon&&) = default;

    // No points, no hatch step, no hatch lines.
    void Reset();

    // Edge i runs from point i to point i + 1, the last back to point 0. `outLine` is required.
    bool GetEdge(int i, C3DLine* outLine) const;
    // The plane through the first three points, its normal by the right-hand rule of their
    // order. False below three points or when they span no plane. `outPlane` is required.
    bool GetPlane(C3DPlane* outPlane) const;

    // Plan area; 0 below three points.
    double Area2D() const;
    // Area in the polygon's own plane; 0 when that plane cannot be turned horizontal.
    double Area() const;
    // Sum of the edge lengths in space, closing edge included.
    double Perimeter() const;
    // Sums of the plan turns between consecutive edges, counted counter-clockwise (left) and
    // clockwise (right). False below three points.
    bool TurnSums(double& outLeft, double& outRight) const;
    bool IsCounterClockwise2D() const;
    // The first of the longest edges. `outLine` is required.
    bool LongestEdge(C3DLine* outLine) const;

    // Plan classification of a point: pointInside, pointOutside, pointOnBoundary, or
    // pointUnknown below two points.
    int ClassifyPoint2D(const C3DPoint& p) const;
    // onBoundary false: strictly inside; true: on the boundary.
    bool IsInside2D(const C3DPoint& p, bool onBoundary) const;
    // Cuts the segment at every edge it crosses or runs along, in plan, and sorts the pieces
    // into the lists given (the pieces keep the segment's heights, tag and label); pieces whose
    // list is absent are dropped. At least one list is required. False below two points.
    bool SplitLine2D(const C3DLine& line, C3DLineList* inside, C3DLineList* outside,
                     C3DLineList* boundary, const PolygonProgress& progress = {},
                     const PolygonMessagePump& pump = {}) const;
    // The line* bits of the segment against this outline, in plan.
    int ClassifyLine2D(const C3DLine& line) const;
    // alongBoundary false: no part lies outside; true: the segment runs wholly along the
    // boundary.
    bool IsLineInside2D(const C3DLine& line, bool alongBoundary) const;
    // The OR of ClassifyLine2D of every edge of other; 0 when other has fewer than two points.
    int ClassifyPolygon2D(const C3DPolygon& other) const;
    // Other lies within this outline (its boundary may touch).
    bool ContainsPolygon2D(const C3DPolygon& other) const;
    // The two areas share some area.
    bool OverlapsPolygon2D(const C3DPolygon& other) const;
    // Some edge meets the segment; unless strict, also a segment with no part outside.
    bool IntersectsLine2D(const C3DLine& line, bool strict) const;

    // The segment lies in this polygon's plane and, in that plane, passes IsLineInside2D.
    bool ContainsLine3D(const C3DLine& line, bool alongBoundary) const;
    // Other lies in this polygon's plane and within its outline.
    bool ContainsPolygon3D(const C3DPolygon& other) const;
    // Other lies in this polygon's plane and shares area with it.
    bool OverlapsPolygon3D(const C3DPolygon& other) const;
    // This polygon passes through other: some part of its section by other's plane lies within
    // other, not only along other's boundary.
    bool Pierces(const C3DPolygon& other) const;

    // The segments in which a plane cuts this polygon: inside pieces and pieces along the
    // boundary. At least one list is required. False below two points, for a degenerate or
    // parallel plane, a polygon without a plane, or a plane that misses the polygon.
    bool SectionByPlane(const C3DPlane& plane, C3DLineList* inside, C3DLineList* boundary,
                        const PolygonProgress& progress = {},
                        const PolygonMessagePump& pump = {}) const;
    // Makes the hatch lines from the hatch step. False (and no hatch lines) when the hatch
    // would be too dense to draw (see the limit in the source) or generating it failed.
    bool BuildHatch();

    // Cuts the polygon by a plane into new polygons appended to the emptied list: the first
    // keeps the polygon's first vertex. True with an empty list when the plane cuts nothing off.
    bool SplitByPlane(const C3DPlane& plane, C3DPolygonList* outPolygons) const;
    // Cuts the polygon along a path in plan into cleaned pieces appended to the emptied list,
    // with heights from the polygon's plane. True with an empty list when the path divides
    // nothing; false when a part of the path inside the polygon closes on itself.
    bool SplitByPath(const C3DPolyline& path, C3DPolygonList* outPolygons) const;
    // SplitByPath along other's outline, closed.
    bool SplitByPolygon(const C3DPolyline& other, C3DPolygonList* outPolygons) const;

    // The rectangle of the given width centred on the line in plan; each corner keeps the
    // height of its line end. Returns the point count, 0 (points emptied) for a line shorter
    // than GEOMETRY_EPSILON in plan.
    int SetBand(const C3DLine& line, double width);

    // The first fault of the outline as an outline* code, or outlineValid.
    int Validate() const;
    // Removes repeated points and points between collinear edges, then checks the outline.
    // An outline that fails for any other reason than a zero edge or a missing plane is left
    // as it is.
    bool Clean();

    // Turns the polygon about an axis through the origin so that its normal points along
    // target. The rotation applied is returned (angle 0 and a zero axis when the polygon
    // already faced the target); turning by -angle about the axis undoes it. Both outputs are
    // optional. False for a zero target or a polygon without a plane.
    bool RotateToHorizontal(const C3DVector& target, double* outAngle, C3DVector* outAxis);
    // Every point's z from the plane through the first three points. False when that plane is
    // missing or vertical.
    bool SetZFromPlane();
    // Every point moved onto the plane through the first three points.
    bool FlattenToPlane();
    // The area centroid in space and the area; at least one output is required.
    bool Centroid(C3DPoint* outCentroid, double* outArea) const;

    // Fills and outlines the polygon with the pen and brush (a missing one is the stock null
    // pen or hollow brush; nothing without both), the raster operation and the fill mode, on a
    // transparent background; every selection is restored.
    void Draw(CDrawContext* dc, const CPen* pen, const CBrush* brush, int drawMode, int fillMode,
              const CRect& deviceRect, const CRealRect& worldRect) const;

    void Serialize(CArchive& ar) override;

private:
    // The coordinates of edge i (no tags or labels): what the hot loops compare against.
    C3DLine EdgeLine(int i) const;
    const C3DPoint& Vertex(int i) const { return *m_points[i]; }
    bool SplitPieces(const C3DLine& line, std::vector<C3DLine>* inside,
                     std::vector<C3DLine>* outside, std::vector<C3DLine>* boundary,
                     const PolygonProgress& progress, const PolygonMessagePump& pump) const;
    // Copies of this polygon and other, turned together so that this one is horizontal; false
    // when this one cannot be turned or other does not lie in its plane.
    bool TurnPairHorizontal(const C3DPolygon& other, C3DPolygon& outThis,
                            C3DPolygon& outOther) const;
    // The section worked out in the polygon's horizontal frame: `outFlat` is this polygon turned
    // by (outAngle, outAxis) as RotateToHorizontal reports it, and the pieces lie in that frame.
    bool SectionFlat(const C3DPlane& plane, C3DPolygon& outFlat, double& outAngle,
                     C3DVector& outAxis, C3DLineList* inside, C3DLineList* boundary,
                     const PolygonProgress& progress, const PolygonMessagePump& pump) const;
    // One step of SplitByPath: divides the first polygon of the list whose outline holds both
    // ends of the piece. False when the piece closes on itself or a part fails to clean.
    static bool DivideAlongPiece(const C3DPolyline& piece, C3DPolygonList& polygons);
    // Replaces the points, keeping tag, label and hatch step.
    void TakePoints(std::vector<C3DPoint>&& points);
};
