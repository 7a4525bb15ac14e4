/*
 * Static helpers for a tolerance comparison, a midpoint, degree conversion, signed coordinate
 * differences and number formatting through CNumText.
 */
#include <framework/CMOTGeom.h>

#include <base/CNumText.h>

#include <cmath>

bool CMOTGeom::IsEqual(const double& a, const double& b, const double& t)
{
    // With t = 0.001, 1.0 and 1.0009 are equal, but 1.0 and 1.001 are not.
    return std::fabs(a - b) < t;
}

AcGePoint3d CMOTGeom::MidPoint(const AcGePoint3d& p, const AcGePoint3d& q)
{
    return AcGePoint3d((p.x + q.x) * 0.5, (p.y + q.y) * 0.5, (p.z + q.z) * 0.5);
}

double CMOTGeom::DegreeToRadian(const double& degrees)
{
    return degrees / 180.0 * 3.1415926535;
}

double CMOTGeom::DeltaX(const AcGePoint3d& p, const AcGePoint3d& q)
{
    // Signed, from p to q: p.x = 2 and q.x = 5 give 3.
    return q.x - p.x;
}

double CMOTGeom::DeltaY(const AcGePoint3d& p, const AcGePoint3d& q)
{
    return q.y - p.y;
}

std::wstring CMOTGeom::FormatReal(double value)
{
    return CNumText::FormatReal(value);
}
