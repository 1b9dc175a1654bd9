#include "3DMatrix.h"

#include <cmath>
#include <utility>

namespace {

void SwapRows(double (&m)[4][4], int r1, int r2) {
    if (r1 == r2)
        return;
    for (int c = 0; c < 4; ++c)
        std::swap(m[r1][c], m[r2][c]);
}

}  // namespace

void C3DMatrix::Identity() {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            m_d[r][c] = r == c ? 1.0 : 0.0;
    }
}

void C3DMatrix::Set(const double (&values)[16]) {
    for (int i = 0; i < 16; ++i)
        m_d[i / 4][i % 4] = values[i];
}

void C3DMatrix::Multiply(const C3DMatrix& other) {
    double result[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m_d[r][k] * other.m_d[k][c];
            result[r][c] = sum;
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            m_d[r][c] = result[r][c];
    }
}

void C3DMatrix::RotateX(double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    C3DMatrix rotation;
    rotation.Set({1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1});
    Multiply(rotation);
}

void C3DMatrix::RotateZ(double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    C3DMatrix rotation;
    rotation.Set({c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    Multiply(rotation);
}

bool C3DMatrix::RotateAxis(const C3DVector& axis, double angle) {
    C3DVector u = axis;
    if (!u.Normalize())
        return false;
    double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    double x = u.x, y = u.y, z = u.z;
    C3DMatrix rotation;
    rotation.Set({(1 - x * x) * c + x * x, t * x * y + z * s, t * x * z - y * s, 0,  //
                  t * x * y - z * s, (1 - y * y) * c + y * y, t * y * z + x * s, 0,  //
                  t * x * z + y * s, t * y * z - x * s, (1 - z * z) * c + z * z, 0,  //
                  0, 0, 0, 1});
    Multiply(rotation);
    return true;
}

void C3DMatrix::Translate(const C3DVector& offset) {
    C3DMatrix translation;
    translation.m_d[3][0] = offset.x;
    translation.m_d[3][1] = offset.y;
    translation.m_d[3][2] = offset.z;
    Multiply(translation);
}

C3DVector C3DMatrix::Apply(const C3DVector& p) const {
    return C3DVector(p.x * m_d[0][0] + p.y * m_d[1][0] + p.z * m_d[2][0] + m_d[3][0],
                     p.x * m_d[0][1] + p.y * m_d[1][1] + p.z * m_d[2][1] + m_d[3][1],
                     p.x * m_d[0][2] + p.y * m_d[1][2] + p.z * m_d[2][2] + m_d[3][2]);
}

bool C3DMatrix::Solve3(C3DVector* out) {
    auto& a = m_d;
    bool settled[3] = {false, false, false};

    // First pass: a row whose only non-zero coefficient lies in column k is the natural pivot
    // row of column k.
    for (int k = 0; k < 3; ++k) {
        for (int r = k; r < 3; ++r) {
            double sum = std::fabs(a[r][0]) + std::fabs(a[r][1]) + std::fabs(a[r][2]);
            if (sum == 0.0)
                return false;
            if (std::fabs(a[r][k]) == sum) {
                SwapRows(a, r, k);
                settled[k] = true;
                break;
            }
        }
    }

    // Second pass: the other columns take the row with the largest coefficient. A column that
    // is zero in every row left is no proof of a singular system: elimination fills it (a
    // vertical plane's zero z coefficient is the common case), and is where singularity shows.
    for (int k = 0; k < 3; ++k) {
        if (settled[k])
            continue;
        int best = k;
        for (int r = k + 1; r < 3; ++r) {
            if (std::fabs(a[r][k]) > std::fabs(a[best][k]))
                best = r;
        }
        SwapRows(a, best, k);
    }

    // A pivot that is zero here takes the largest of the rows below it; only when they are all
    // zero are the rows dependent. Dividing by a zero pivot would hand back infinities or NaN.
    for (int k = 0; k < 2; ++k) {
        if (a[k][k] == 0.0) {
            int best = k;
            for (int r = k + 1; r < 3; ++r) {
                if (std::fabs(a[r][k]) > std::fabs(a[best][k]))
                    best = r;
            }
            if (a[best][k] == 0.0)
                return false;
            SwapRows(a, best, k);
        }
        for (int r = k + 1; r < 3; ++r) {
            double factor = a[r][k] / a[k][k];
            for (int c = 0; c < 4; ++c)
                a[r][c] -= factor * a[k][c];
        }
    }

    double solution[3];
    for (int r = 2; r >= 0; --r) {
        if (a[r][r] == 0.0)
            return false;
        double sum = a[r][3];
        for (int c = r + 1; c < 3; ++c)
            sum -= a[r][c] * solution[c];
        solution[r] = sum / a[r][r];
        if (!std::isfinite(solution[r]))
            return false;
    }
    for (int r = 0; r < 3; ++r)
        a[r][3] = solution[r];
    if (out != nullptr)
        *out = C3DVector(solution[0], solution[1], solution[2]);
    return true;
}
