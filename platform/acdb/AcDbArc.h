#pragma once
#include <acdb/AcDbCircle.h>

// An arc, counter-clockwise from its start angle to its end angle (radians
// here, degrees in the drawing) in its object coordinate system.
class AcDbArc : public AcDbCircle
{
public:
    static const AcDbSchema& schema();

    AcDbArc() = default;
    AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
        : AcDbCircle(center, radius), m_dNewStart(startAngle), m_dNewEnd(endAngle)
    {
    }

    double startAngle() const;
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const;
    Acad::ErrorStatus setEndAngle(double angle);

protected:
    void newTags(NewTags& tags) const override;
    void sweep(double& start, double& end) const override;
    Acad::ErrorStatus setSweep(double start, double end) override;

private:
    double m_dNewStart = 0.0;
    double m_dNewEnd = 0.0;
};
