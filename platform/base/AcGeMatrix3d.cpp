/*
 * Builds and combines 4×4 affine transforms stored as entry[row][col], with the linear part in the
 * upper-left 3×3 and the translation in column 3, so points act as column vectors. The factories
 * start from the identity that the default constructor fills in and overwrite only the entries
 * they need. alignCoordSys and planeToWorld go through FromAxes, which lays the axes out as
 * columns. Inversion and the determinant share Eliminate: invert runs it with an identity on the
 * right-hand side, while det uses a zero right-hand side and discards it.
 */
#include <base/AcGeMatrix3d.h>

#include <cmath>
#include <utility>

// Relies on the default constructor filling in the identity.
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

namespace
{
// The arbitrary axis algorithm's threshold: a normal this close to the world Z
// axis takes its X axis from world Y instead of world Z.
const double kArbitraryAxisLimit = 1.0 / 64.0;

// Below this (relative to the largest entry of its column) a pivot counts as
// zero. Per column, so a large translation does not make a small scale look
// singular.
const double kSingularPivot = 1e-14;

// The matrix whose columns are the axes and the origin: it maps a point given
// in that coordinate system to world coordinates.
AcGeMatrix3d FromAxes(const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& y,
                      const AcGeVector3d& z)
{
    AcGeMatrix3d m;
    const AcGeVector3d* axes[3] = {&x, &y, &z};
    for (int col = 0; col < 3; ++col)
    {
        m.entry[0][col] = axes[col]->x;
        m.entry[1][col] = axes[col]->y;
        m.entry[2][col] = axes[col]->z;
    }
    m.entry[0][3] = origin.x;
    m.entry[1][3] = origin.y;
    m.entry[2][3] = origin.z;
    return m;
}

double LargestInColumn(const double (&e)[4][4], int col)
{
    double largest = 0.0;
    for (const auto& row : e)
        largest = std::fmax(largest, std::fabs(row[col]));
    return largest;
}

// Gaussian elimination with partial pivoting on a, mirrored on b. Returns the
// determinant; 0 when a pivot is negligible (and then a and b are garbage).
double Eliminate(double (&a)[4][4], double (&b)[4][4])
{
    double limit[4];
    // The limits are taken from the original columns: with a translation of 1e6, column 3 gets a
    // limit of 1e-8, while a column scaled by 1e-3 gets 1e-17, so its pivot of 1e-3 still passes.
    for (int col = 0; col < 4; ++col)
        limit[col] = LargestInColumn(a, col) * kSingularPivot;
    double det = 1.0;
    // Gauss–Jordan: each pass normalises the pivot row and clears its column in every other row,
    // above and below, so a ends as the identity and b as the inverse times b's starting value.
    for (int col = 0; col < 4; ++col)
    {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        if (std::fabs(a[pivot][col]) <= limit[col] || a[pivot][col] == 0.0)
            return 0.0;
        if (pivot != col)
        {
            std::swap(a[pivot], a[col]);
            std::swap(b[pivot], b[col]);
            // A row swap flips the determinant's sign.
            det = -det;
        }
        double p = a[col][col];
        // The determinant is the product of the pivots taken before normalising; diag(2, 3, 1, 1)
        // gives 6.
        det *= p;
        for (int k = 0; k < 4; ++k)
        {
            a[col][k] /= p;
            b[col][k] /= p;
        }
        for (int row = 0; row < 4; ++row)
        {
            if (row == col || a[row][col] == 0.0)
                continue;
            double f = a[row][col];
            for (int k = 0; k < 4; ++k)
            {
                a[row][k] -= f * a[col][k];
                b[row][k] -= f * b[col][k];
            }
        }
    }
    return det;
}
}

AcGeMatrix3d::AcGeMatrix3d()
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            entry[row][col] = row == col ? 1.0 : 0.0;
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v)
{
    AcGeMatrix3d m;
    m.entry[0][3] = v.x;
    m.entry[1][3] = v.y;
    m.entry[2][3] = v.z;
    return m;
}

AcGeMatrix3d AcGeMatrix3d::scaling(double s, const AcGePoint3d& center)
{
    return scaling(s, s, s, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double sx, double sy, double sz, const AcGePoint3d& center)
{
    AcGeMatrix3d m;
    m.entry[0][0] = sx;
    m.entry[1][1] = sy;
    m.entry[2][2] = sz;
    // The translation c − s·c keeps the center fixed: s = 2 about (1,1,1) gives −1 on each axis,
    // and (1,1,1) maps to 2·1 − 1 = 1 on each axis.
    m.entry[0][3] = center.x - sx * center.x;
    m.entry[1][3] = center.y - sy * center.y;
    m.entry[2][3] = center.z - sz * center.z;
    return m;
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    AcGeVector3d u = axis.normal();
    // An axis of zero length yields the identity instead of entries of NaN.
    if (u.isZeroLength(0.0))
        return AcGeMatrix3d();
    double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    AcGeMatrix3d m;
    m.entry[0][0] = t * u.x * u.x + c;
    m.entry[0][1] = t * u.x * u.y - s * u.z;
    m.entry[0][2] = t * u.x * u.z + s * u.y;
    m.entry[1][0] = t * u.x * u.y + s * u.z;
    m.entry[1][1] = t * u.y * u.y + c;
    m.entry[1][2] = t * u.y * u.z - s * u.x;
    m.entry[2][0] = t * u.x * u.z - s * u.y;
    m.entry[2][1] = t * u.y * u.z + s * u.x;
    m.entry[2][2] = t * u.z * u.z + c;
    // Rotating about the center: the center must stay where it is.
    AcGePoint3d moved = center;
    // Column 3 is still zero here, so moved is R·center and shift is center − R·center. For 90°
    // about Z around (1,0,0), shift is (1,−1,0), and (2,0,0) goes to (0,2,0) + shift = (1,1,0),
    // still one unit from the center.
    moved.transformBy(m);
    AcGeVector3d shift = center - moved;
    m.entry[0][3] = shift.x;
    m.entry[1][3] = shift.y;
    m.entry[2][3] = shift.z;
    return m;
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                         const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                         const AcGeVector3d& toY, const AcGeVector3d& toZ)
{
    // The rightmost factor acts first: the inverse takes a world point into from-coordinates, then
    // the to-frame places those coordinates in the world; degenerate from-axes invert to the
    // identity.
    return FromAxes(toOrigin, toX, toY, toZ) * FromAxes(fromOrigin, fromX, fromY, fromZ).inverse();
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal)
{
    AcGeVector3d n = normal.normal();
    if (n.isZeroLength(0.0))
        return AcGeMatrix3d();   // no direction: the world system itself
    // For n = (0,0,1) both components are below 1/64, so ax = Y×Z = (1,0,0) and ay = Z×X =
    // (0,1,0), the world system itself; for n = (1,0,0), ax = Z×n = (0,1,0).
    AcGeVector3d ax = (std::fabs(n.x) < kArbitraryAxisLimit && std::fabs(n.y) < kArbitraryAxisLimit)
                          ? AcGeVector3d::kYAxis.crossProduct(n)
                          : AcGeVector3d::kZAxis.crossProduct(n);
    // ay needs no normalising, because n and ax are perpendicular unit vectors.
    ax.normalize();
    AcGeVector3d ay = n.crossProduct(ax);
    return FromAxes(AcGePoint3d::kOrigin, ax, ay, n);
}

// With column vectors, r applied to a point applies m first and then this matrix.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const
{
    AcGeMatrix3d r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += entry[row][k] * m.entry[k][col];
            r.entry[row][col] = sum;
        }
    return r;
}

// preMultBy applies m after this transform; postMultBy applies m before it.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& m)
{
    *this = m * *this;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& m)
{
    *this = *this * m;
    return *this;
}

bool AcGeMatrix3d::invert()
{
    double a[4][4];
    AcGeMatrix3d inv;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            a[row][col] = entry[row][col];
    // inv starts as the identity, so b becomes the inverse; on failure the matrix keeps its old
    // value.
    if (Eliminate(a, inv.entry) == 0.0)
        return false;
    *this = inv;
    return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const
{
    AcGeMatrix3d m = *this;
    // A singular matrix yields the identity, so callers that must detect that case use invert().
    return m.invert() ? m : AcGeMatrix3d();
}

double AcGeMatrix3d::det() const
{
    // b is only scratch space; just the returned determinant is used.
    double a[4][4], b[4][4] = {};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            a[row][col] = entry[row][col];
    return Eliminate(a, b);
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, double tol) const
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (std::fabs(entry[row][col] - m.entry[row][col]) > tol)
                return false;
    return true;
}
