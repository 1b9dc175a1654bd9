// A direction or displacement in model space (metres; z is vertical).
#pragma once

class CArchive;

class C3DVector {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    // The unit vectors of the axes.
    static const C3DVector X;
    static const C3DVector Y;
    static const C3DVector Z;

    constexpr C3DVector() = default;
    constexpr C3DVector(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}
    friend constexpr bool operator==(const C3DVector&, const C3DVector&) = default;

    C3DVector operator+(const C3DVector& other) const {
        return C3DVector(x + other.x, y + other.y, z + other.z);
    }
    C3DVector operator-(const C3DVector& other) const {
        return C3DVector(x - other.x, y - other.y, z - other.z);
    }
    C3DVector operator-() const { return C3DVector(-x, -y, -z); }
    C3DVector operator*(double s) const { return C3DVector(x * s, y * s, z * s); }
    C3DVector& operator+=(const C3DVector& other) { return *this = *this + other; }
    C3DVector& operator-=(const C3DVector& other) { return *this = *this - other; }
    C3DVector& operator*=(double s) { return *this = *this * s; }

    static double Dot(const C3DVector& a, const C3DVector& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static C3DVector Cross(const C3DVector& a, const C3DVector& b) {
        return C3DVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }

    double Length() const;
    // Every component lies below GEOMETRY_EPSILON in magnitude.
    bool IsZero() const;
    // Scales to length 1; false, and unchanged, when the length lies below GEOMETRY_EPSILON.
    bool Normalize();

    // Angle between a and b: 0 to pi; with `undirected`, the acute angle between the two lines
    // (0 to pi/2). 0 when either is zero.
    static double Angle(const C3DVector& a, const C3DVector& b, bool undirected);
    // The same in plan (both z taken as 0).
    static double Angle2D(const C3DVector& a, const C3DVector& b, bool undirected);
    // Counter-clockwise angle in plan from a to b, in [0, 2 pi).
    static double DirectionAngle2D(const C3DVector& a, const C3DVector& b);

    // This vector and (vx, vy, vz), each normalised, agree within GEOMETRY_EPSILON in every
    // component; false when either is zero.
    bool IsSameDirection(double vx, double vy, double vz) const;
    bool IsSameDirection(const C3DVector& other) const {
        return IsSameDirection(other.x, other.y, other.z);
    }

    // Where b lies as seen from o, relative to a, in plan: 2 counter-clockwise of a, -2 clockwise,
    // and on the line through o and a: -1 behind o, 0 between o and a (a included), 1 beyond a.
    static int Classify2D(const C3DVector& o, const C3DVector& a, const C3DVector& b);

    // The plan direction as an azimuth: clockwise from +Y (north), east pi/2, west -pi/2, south
    // pi; in (-pi, pi]. 0 for a vector without a plan component.
    double Azimuth() const;

    void Serialize(CArchive& ar);
};

inline constexpr C3DVector C3DVector::X{1.0, 0.0, 0.0};
inline constexpr C3DVector C3DVector::Y{0.0, 1.0, 0.0};
inline constexpr C3DVector C3DVector::Z{0.0, 0.0, 1.0};

inline C3DVector operator*(double s, const C3DVector& v) {
    return v * s;
}
