/*
 * Maps world points to device units: SetWindow fixes one scale and two offsets that put the
 * window's centre at the page's centre, and ToDevice applies them with y flipped downward.
 */
#include <render/CRenderPage.h>

#include <algorithm>
#include <cmath>

void CRenderPage::SetWindow(const AcGePoint3d& lower, const AcGePoint3d& upper)
{
    const double width = std::fabs(upper.x - lower.x);
    const double height = std::fabs(upper.y - lower.y);
    // A side of zero size imposes nothing. For example, a page 1000 by 500 and a window 200 by 50
    // give min(5, 10) = 5.
    m_dScale = std::min(width > 0 ? m_dWidth / width : 1.0, height > 0 ? m_dHeight / height : 1.0);
    m_dOffsetX = m_dWidth / 2 - (lower.x + upper.x) / 2 * m_dScale;
    m_dOffsetY = m_dHeight / 2 + (lower.y + upper.y) / 2 * m_dScale;
}

void CRenderPage::ToDevice(const AcGePoint3d& point, double& x, double& y) const
{
    x = point.x * m_dScale + m_dOffsetX;
    y = m_dOffsetY - point.y * m_dScale;
}

double CRenderPage::LineWidth(double widthMm) const
{
    return std::max(1.0, widthMm * m_dUnitsPerMm);
}
