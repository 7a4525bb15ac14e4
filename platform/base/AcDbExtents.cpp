/*
 * Keeps an axis-aligned box as two corners and grows it axis by axis with min and max, starting
 * from the inverted empty state set by the default constructor, so a box is empty exactly when
 * some minimum exceeds its maximum.
 */
#include <base/AcDbExtents.h>

#include <algorithm>

namespace
{
const double kEmpty = 1e20;
}

AcDbExtents::AcDbExtents() : m_min(kEmpty, kEmpty, kEmpty), m_max(-kEmpty, -kEmpty, -kEmpty)
{
}

AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : m_min(min), m_max(max)
{
}

void AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max)
{
    m_min = min;
    m_max = max;
}

bool AcDbExtents::isEmpty() const
{
    return m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z;
}

void AcDbExtents::addPoint(const AcGePoint3d& p)
{
    m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
    m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
}

void AcDbExtents::addExt(const AcDbExtents& e)
{
    // Skipping matters: adding an empty box's corners would stretch this box to ±1e20.
    if (e.isEmpty())
        return;
    addPoint(e.m_min);
    addPoint(e.m_max);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m)
{
    if (isEmpty())
        return;
    AcDbExtents box;
    for (int corner = 0; corner < 8; ++corner)
    {
        // Bit 0 picks x, bit 1 picks y and bit 2 picks z; corner 5 is (max.x, min.y, max.z).
        AcGePoint3d p((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y,
                      (corner & 4) ? m_max.z : m_min.z);
        box.addPoint(p.transformBy(m));
    }
    *this = box;
}

bool AcDbExtents::contains(const AcGePoint3d& p, double tol) const
{
    // tol widens every side, so a point just outside by less than tol still counts as inside.
    return p.x >= m_min.x - tol && p.x <= m_max.x + tol && p.y >= m_min.y - tol &&
           p.y <= m_max.y + tol && p.z >= m_min.z - tol && p.z <= m_max.z + tol;
}
