/*
 * Keeps an arc's start and end angles as degrees under group codes 50 and 51 of subclass AcDbArc
 * and hands them out in radians, converting by kDegree on each read and write. A new arc takes the
 * circle's tags, replaces the first tag's text with ARC and appends both angles. sweep gives
 * callers the arc as one counter-clockwise span.
 */
#include <acdb/AcDbArc.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr std::string_view kSub = "AcDbArc";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "startAngle", 50, F::kReal, {}, F::kNew},
    {kSub, "endAngle", 51, F::kReal, {}, F::kNew},
};

constexpr AcDbSchema kSchema(kFields);
const double kDegree = std::numbers::pi / 180.0;
}

const AcDbSchema& AcDbArc::schema()
{
    return kSchema;
}

void AcDbArc::newTags(NewTags& tags) const
{
    AcDbCircle::newTags(tags);
    tags.front().second = L"ARC";
    kSchema.AddNew(tags, {{kSchema.Field("startAngle"), m_dNewStart / kDegree},
                          {kSchema.Field("endAngle"), m_dNewEnd / kDegree}});
}

double AcDbArc::startAngle() const { return getReal(kSchema.Field("startAngle")) * kDegree; }
Acad::ErrorStatus AcDbArc::setStartAngle(double angle) { return putReal(kSchema.Field("startAngle"), angle / kDegree); }
double AcDbArc::endAngle() const { return getReal(kSchema.Field("endAngle")) * kDegree; }
Acad::ErrorStatus AcDbArc::setEndAngle(double angle) { return putReal(kSchema.Field("endAngle"), angle / kDegree); }

void AcDbArc::sweep(double& start, double& end) const
{
    start = startAngle();
    end = endAngle();
    const double turn = 2.0 * std::numbers::pi;
    // Adds whole turns until end is not below start: start 5.0 and end 1.0 add ceil(4.0 / 6.283) =
    // 1 turn, so end becomes 7.283.
    if (end < start)
        end += turn * std::ceil((start - end) / turn);
}

Acad::ErrorStatus AcDbArc::setSweep(double start, double end)
{
    if (Acad::ErrorStatus es = setStartAngle(start); es != Acad::eOk)
        return es;
    return setEndAngle(end);
}
