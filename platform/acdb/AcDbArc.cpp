#include <acdb/AcDbArc.h>

#include <cmath>
#include <numbers>

namespace
{
const std::string_view kSub = "AcDbArc";
const double kDegree = std::numbers::pi / 180.0;
}

void AcDbArc::newTags(NewTags& tags) const
{
    AcDbCircle::newTags(tags);
    tags.front().second = L"ARC";
    tags.emplace_back(100, L"AcDbArc");
    tags.emplace_back(50, realText(m_dNewStart / kDegree));
    tags.emplace_back(51, realText(m_dNewEnd / kDegree));
}

double AcDbArc::startAngle() const { return getReal(50, kSub, 0.0) * kDegree; }
Acad::ErrorStatus AcDbArc::setStartAngle(double angle) { return putReal(50, kSub, angle / kDegree); }
double AcDbArc::endAngle() const { return getReal(51, kSub, 0.0) * kDegree; }
Acad::ErrorStatus AcDbArc::setEndAngle(double angle) { return putReal(51, kSub, angle / kDegree); }

void AcDbArc::sweep(double& start, double& end) const
{
    start = startAngle();
    end = endAngle();
    const double turn = 2.0 * std::numbers::pi;
    if (end < start)
        end += turn * std::ceil((start - end) / turn);
}

Acad::ErrorStatus AcDbArc::setSweep(double start, double end)
{
    if (Acad::ErrorStatus es = setStartAngle(start); es != Acad::eOk)
        return es;
    return setEndAngle(end);
}
