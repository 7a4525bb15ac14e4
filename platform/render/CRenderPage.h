#pragma once
#include <base/AcGePoint3d.h>

// Where world coordinates land on a page of width x height device units:
// the window fitted, scaled alike both ways, centred, y turned down.
class CRenderPage
{
public:
    CRenderPage(double width, double height, double unitsPerMm)
        : m_dWidth(width), m_dHeight(height), m_dUnitsPerMm(unitsPerMm)
    {
    }
    virtual ~CRenderPage() = default;

    void SetWindow(const AcGePoint3d& lower, const AcGePoint3d& upper);
    void ToDevice(const AcGePoint3d& point, double& x, double& y) const;
    // Device units of a world length.
    double Scale() const { return m_dScale; }
    double Width() const { return m_dWidth; }
    double Height() const { return m_dHeight; }
    // Device units of a line weight; never thinner than one unit.
    double LineWidth(double widthMm) const;

private:
    double m_dWidth;
    double m_dHeight;
    double m_dUnitsPerMm;
    double m_dScale = 1.0;
    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;
};
