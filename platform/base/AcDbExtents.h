#pragma once
#include <base/AcGeMatrix3d.h>
#include <base/AcGePoint3d.h>

// An axis-aligned box. A new extents is AutoCAD's empty state: minimum
// (1e20, 1e20, 1e20) and maximum (-1e20, -1e20, -1e20), so the first point
// added becomes both corners.
class AcDbExtents
{
public:
    AcDbExtents();
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

    const AcGePoint3d& minPoint() const { return m_min; }
    const AcGePoint3d& maxPoint() const { return m_max; }
    void set(const AcGePoint3d& min, const AcGePoint3d& max);
    bool isEmpty() const;   // still in the empty state (or inverted)
    void addPoint(const AcGePoint3d& p);
    void addExt(const AcDbExtents& e);
    // The box of the eight transformed corners; an empty extents stays empty.
    void transformBy(const AcGeMatrix3d& m);
    bool contains(const AcGePoint3d& p, double tol = AcGeTol::kEqualPoint) const;

private:
    AcGePoint3d m_min;
    AcGePoint3d m_max;
};
