// A located point in model space that can carry a caller's tag and label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Object.h"
#include "framework/RealPoint.h"
#include "geometry/3DMatrix.h"
#include "geometry/3DVector.h"

class C3DPoint : public CObject {
    DECLARE_SERIAL(C3DPoint)
public:
    static constexpr std::uint32_t kSchema = 2;  // schema 1 had the tag first and no label

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::int32_t m_nTag = 0;
    std::string m_strLabel;

    C3DPoint() = default;
    C3DPoint(double px, double py, double pz, std::int32_t tag = 0, std::string_view label = {})
        : x(px), y(py), z(pz), m_nTag(tag), m_strLabel(label) {}
    // A point at the vector's coordinates, tag 0, no label.
    explicit C3DPoint(const C3DVector& v) : x(v.x), y(v.y), z(v.z) {}
    C3DPoint(const C3DPoint& other) = default;
    C3DPoint& operator=(const C3DPoint& other) = default;
    // Takes the coordinates; tag and label stay.
    C3DPoint& operator=(const C3DVector& v);

    void Reset() { *this = C3DPoint(); }
    void SetCoordinates(double px, double py, double pz) {
        x = px;
        y = py;
        z = pz;
    }
    // The position vector.
    C3DVector Vector() const { return C3DVector(x, y, z); }

    C3DPoint& operator+=(const C3DVector& v);
    C3DPoint& operator-=(const C3DVector& v);
    C3DPoint& operator*=(double s);

    double Distance(double px, double py, double pz) const;
    double Distance(const C3DPoint& other) const { return Distance(other.x, other.y, other.z); }
    double Distance2D(double px, double py) const;

    // p x M.
    void Transform(const C3DMatrix& matrix);
    // Turns the point about the vertical through `centre` (counter-clockwise seen from above);
    // z stays.
    void RotateAboutVertical(const C3DPoint& centre, double angle);
    // Turns the point about the axis through the origin; no change when the axis is zero.
    void RotateAboutAxis(const C3DVector& axis, double angle);

    // The pixel of (x, y) in a view.
    CPoint ToDevice(const CRect& deviceRect, const CRealRect& worldRect) const;

    void Serialize(CArchive& ar) override;
};

// New points (tag 0, no label) from coordinates.
C3DPoint operator+(const C3DPoint& p, const C3DVector& v);
C3DPoint operator+(const C3DPoint& p, const C3DPoint& q);
C3DPoint operator-(const C3DPoint& p, const C3DVector& v);
C3DPoint operator-(const C3DPoint& p, const C3DPoint& q);
C3DPoint operator/(const C3DPoint& p, double s);
