/*
 * Arithmetic, distance, rotation, view mapping and archive reading and writing for a point that
 * carries coordinates plus a tag and a label. The compound operators change only x, y and z
 * through SetCoordinates, so the tag and label survive them, while the free operators build fresh
 * points with tag 0 and no label. The rotations build a C3DMatrix and hand it to Transform, which
 * applies it to the position vector. Serialize writes the schema 2 field order and reads both
 * schema 1 and schema 2 records.
 */
#include "3DPoint.h"

#include <cmath>

#include "framework/Archive.h"

IMPLEMENT_SERIAL(C3DPoint, CObject, VERSIONABLE_SCHEMA | C3DPoint::kSchema)

C3DPoint& C3DPoint::operator=(const C3DVector& v) {
    SetCoordinates(v.x, v.y, v.z);
    return *this;
}

C3DPoint& C3DPoint::operator+=(const C3DVector& v) {
    SetCoordinates(x + v.x, y + v.y, z + v.z);
    return *this;
}

C3DPoint& C3DPoint::operator-=(const C3DVector& v) {
    SetCoordinates(x - v.x, y - v.y, z - v.z);
    return *this;
}

C3DPoint& C3DPoint::operator*=(double s) {
    SetCoordinates(x * s, y * s, z * s);
    return *this;
}

double C3DPoint::Distance(double px, double py, double pz) const {
    return C3DVector(px - x, py - y, pz - z).Length();
}

double C3DPoint::Distance2D(double px, double py) const {
    return std::hypot(px - x, py - y);
}

void C3DPoint::Transform(const C3DMatrix& matrix) {
    *this = matrix.Apply(Vector());
}

// The three steps move the centre to the origin, turn about z and move back, so the turn is about
// the vertical through centre. Example: centre (1,1,0), point (2,1,5), angle pi/2: the offset
// (1,0) turns to (0,1), which gives (1,2,5).
void C3DPoint::RotateAboutVertical(const C3DPoint& centre, double angle) {
    C3DMatrix matrix;
    matrix.Translate(-centre.Vector());
    matrix.RotateZ(angle);
    matrix.Translate(centre.Vector());
    Transform(matrix);
}

void C3DPoint::RotateAboutAxis(const C3DVector& axis, double angle) {
    C3DMatrix matrix;
    // When RotateAxis reports failure, as for a zero axis, the point is left unchanged.
    if (matrix.RotateAxis(axis, angle))
        Transform(matrix);
}

CPoint C3DPoint::ToDevice(const CRect& deviceRect, const CRealRect& worldRect) const {
    // Only x and y reach the view mapping; z plays no part in the pixel.
    return WorldToDevice(deviceRect, worldRect, CRealPoint(x, y));
}

void C3DPoint::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C3DPoint", kSchema);
        ar << x << y << z << m_nTag << m_strLabel;
        return;
    }
    // Reset comes first so that a schema 1 record, which has no label, leaves the label empty
    // rather than keeping the label held before the read.
    Reset();
    // The header read is given 1 and kSchema as the schemas this reader handles; the value
    // returned selects the field order.
    std::uint32_t schema = ar.ReadClassHeader("C3DPoint", 1, kSchema);
    if (schema == 1) {
        // Schema 1 stored the tag before the coordinates.
        ar >> m_nTag >> x >> y >> z;
    } else {
        ar >> x >> y >> z >> m_nTag >> m_strLabel;
    }
}

C3DPoint operator+(const C3DPoint& p, const C3DVector& v) {
    return C3DPoint(p.x + v.x, p.y + v.y, p.z + v.z);
}

C3DPoint operator+(const C3DPoint& p, const C3DPoint& q) {
    return C3DPoint(p.x + q.x, p.y + q.y, p.z + q.z);
}

C3DPoint operator-(const C3DPoint& p, const C3DVector& v) {
    return C3DPoint(p.x - v.x, p.y - v.y, p.z - v.z);
}

C3DPoint operator-(const C3DPoint& p, const C3DPoint& q) {
    return C3DPoint(p.x - q.x, p.y - q.y, p.z - q.z);
}

C3DPoint operator/(const C3DPoint& p, double s) {
    return C3DPoint(p.x / s, p.y / s, p.z / s);
}
