// The area centroid of an outline, by cutting it into triangles.
#include <cmath>

#include "geometry/3DPolygon.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

namespace {

// Area-weighted running centroid.
struct CentroidSum {
    C3DVector centroid;
    double area = 0.0;

    void Add(const C3DVector& triangleCentroid, double triangleArea) {
        if (area <= 0.0 || std::fabs(area) < GEOMETRY_EPSILON) {
            centroid = triangleCentroid;
            area = triangleArea;
            return;
        }
        double total = area + triangleArea;
        centroid += (triangleCentroid - centroid) * (triangleArea / total);
        area = total;
    }
};

void AddTriangle(CentroidSum& sum, const C3DPoint& a, const C3DPoint& b, const C3DPoint& c) {
    double twice =
        (b.x - a.x) * (b.y + a.y) + (c.x - b.x) * (c.y + b.y) + (a.x - c.x) * (a.y + c.y);
    sum.Add((a.Vector() + b.Vector() + c.Vector()) * (1.0 / 3.0), std::fabs(twice) / 2.0);
}

// Whether the outline stays valid when the ear at b is cut off: the diagonal a -> c that replaces
// the edges a -> b -> c must not be too short, run along its new neighbours or meet any other
// edge. The other edges do not change, so this is the whole of Validate's edge test for the
// remainder.
bool CutKeepsOutlineValid(const C3DPolygon& polygon, int a, int b, int c) {
    int n = polygon.GetCount();
    C3DLine diagonal(*polygon.GetPoint(a), *polygon.GetPoint(c));
    if (diagonal.Length() < GEOMETRY_EPSILON)
        return false;
    C3DLine edge;
    for (int j = 0; j < n; ++j) {
        if (j == a || j == b)
            continue;  // the edges a -> b and b -> c go
        polygon.GetEdge(j, &edge);
        if (diagonal.Overlaps2D(edge))
            return false;
        bool neighbour = j == c || (j + 1) % n == a;
        if (!neighbour && diagonal.Intersects2D(edge))
            return false;
    }
    return true;
}

}  // namespace

bool C3DPolygon::Centroid(C3DPoint* outCentroid, double* outArea) const {
    if (outCentroid == nullptr && outArea == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    C3DPolygon work(*this);
    double angle = 0.0;
    C3DVector axis;
    if (!work.Clean() || !work.RotateToHorizontal(C3DVector::Z, &angle, &axis) ||
        !work.SetZFromPlane()) {
        return false;
    }

    CentroidSum sum;
    int search = 0;
    while (work.GetCount() > 3) {
        int n = work.GetCount();
        int ear = -1;
        for (int k = 0; k < n && ear < 0; ++k) {
            int b = (search + k) % n;
            int a = (b + n - 1) % n;
            int c = (b + 1) % n;
            C3DLine diagonal(work.Vertex(a), work.Vertex(c));
            if (work.IsLineInside2D(diagonal, false) && CutKeepsOutlineValid(work, a, b, c))
                ear = b;
        }
        // Every valid outline has an ear whose cut leaves a valid outline; without one the
        // outline is damaged, and searching on would never end.
        if (ear < 0)
            return false;
        int a = (ear + n - 1) % n;
        AddTriangle(sum, work.Vertex(a), work.Vertex(ear), work.Vertex((ear + 1) % n));
        work.RemovePoint(ear);
        // Go on from the ear's old neighbour, where the next ear is likely.
        search = ear < a ? a - 1 : a;
    }
    if (work.GetCount() == 3)
        AddTriangle(sum, work.Vertex(0), work.Vertex(1), work.Vertex(2));

    C3DPoint centroid(sum.centroid);
    if (std::fabs(angle) > ANGLE_EPSILON)
        centroid.RotateAboutAxis(axis, -angle);
    if (outCentroid != nullptr)
        *outCentroid = centroid;
    if (outArea != nullptr)
        *outArea = sum.area;
    return true;
}
