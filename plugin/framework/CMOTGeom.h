#pragma once
#include <base/AcGePoint3d.h>

#include <string>

// Small computations on numbers and points that the commands share.
class CMOTGeom
{
public:
    virtual ~CMOTGeom() = default;

    // |a - b| < t, strictly.
    static bool IsEqual(const double& a, const double& b, const double& t);
    static AcGePoint3d MidPoint(const AcGePoint3d& p, const AcGePoint3d& q);
    // Uses pi as 3.1415926535, as the system always has, so converted angles
    // match what earlier runs wrote into drawings.
    static double DegreeToRadian(const double& degrees);
    static double DeltaX(const AcGePoint3d& p, const AcGePoint3d& q);
    static double DeltaY(const AcGePoint3d& p, const AcGePoint3d& q);
    // "%.7f" without trailing zeros and a trailing point.
    static std::wstring FormatReal(double value);
};
