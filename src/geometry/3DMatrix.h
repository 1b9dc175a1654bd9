// A 4 x 4 affine transformation for row vectors: a point p becomes p x M, so the transformation
// multiplied in first is applied first.
#pragma once

#include "geometry/3DVector.h"

class C3DMatrix {
public:
    double m_d[4][4];

    // The unit matrix.
    C3DMatrix() { Identity(); }

    void Identity();
    // Row by row.
    void Set(const double (&values)[16]);

    // M becomes M x other.
    void Multiply(const C3DMatrix& other);
    // M x a rotation about the x axis, about the z axis (counter-clockwise seen from +z).
    void RotateX(double angle);
    void RotateZ(double angle);
    // M x a rotation about the axis u through the origin; false, and M unchanged, when u is zero.
    bool RotateAxis(const C3DVector& axis, double angle);
    // M x a translation by t.
    void Translate(const C3DVector& offset);

    // p x M (the affine part; the fourth column is not used).
    C3DVector Apply(const C3DVector& point) const;

    // Rows 0 to 2 as the augmented system [A | b] (columns 0 to 2 the coefficients, column 3 the
    // right-hand side), solved in place by Gaussian elimination. The solution replaces column 3
    // and is returned through `out` when given. False when the system is singular.
    bool Solve3(C3DVector* out = nullptr);
};
