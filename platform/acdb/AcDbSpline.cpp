#include <acdb/AcDbSpline.h>

#include <acdb/AcDbGeomExtents.h>
#include <dxf/CDxfObject.h>

namespace
{
const std::string_view kSub = "AcDbSpline";
}

int AcDbSpline::degree() const { return static_cast<int>(getInt(71, kSub, 3)); }
bool AcDbSpline::isRational() const { return (getInt(70, kSub, 0) & 4) != 0; }
bool AcDbSpline::isClosed() const { return (getInt(70, kSub, 0) & 1) != 0; }

std::vector<double> AcDbSpline::knots() const
{
    std::vector<double> values;
    for (size_t i : fields().FindAll(40, kSub))
        values.push_back(tags()->GetReal(i));
    return values;
}

std::vector<double> AcDbSpline::weights() const
{
    std::vector<double> values;
    for (size_t i : fields().FindAll(41, kSub))
        values.push_back(tags()->GetReal(i));
    return values;
}

// Points of one kind, each an x tag followed by its y and z.
std::vector<AcGePoint3d> AcDbSpline::points(int code) const
{
    std::vector<AcGePoint3d> values;
    const CDxfObject* obj = tags();
    for (size_t i : fields().FindAll(code, kSub))
    {
        AcGePoint3d p(obj->GetReal(i), 0, 0);
        if (i + 1 < obj->GetCount() && obj->GetCode(i + 1) == code + 10)
            p.y = obj->GetReal(i + 1);
        if (i + 2 < obj->GetCount() && obj->GetCode(i + 2) == code + 20)
            p.z = obj->GetReal(i + 2);
        values.push_back(p);
    }
    return values;
}

std::vector<AcGePoint3d> AcDbSpline::controlPoints() const { return points(10); }
std::vector<AcGePoint3d> AcDbSpline::fitPoints() const { return points(11); }

Acad::ErrorStatus AcDbSpline::transformPoints(int code, const AcGeMatrix3d& xform, bool asVectors)
{
    CDxfObject* obj = tags();
    for (size_t i : fields().FindAll(code, kSub))
    {
        if (i + 2 >= obj->GetCount() || obj->GetCode(i + 1) != code + 10 || obj->GetCode(i + 2) != code + 20)
            continue;
        AcGePoint3d p(obj->GetReal(i), obj->GetReal(i + 1), obj->GetReal(i + 2));
        if (asVectors)
        {
            AcGeVector3d v(p.x, p.y, p.z);
            v.transformBy(xform);
            p = AcGePoint3d(v.x, v.y, v.z);
        }
        else
            p.transformBy(xform);
        if (!obj->SetReal(i, p.x) || !obj->SetReal(i + 1, p.y) || !obj->SetReal(i + 2, p.z))
            return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    for (auto [code, asVector] : {std::pair{10, false}, std::pair{11, false}, std::pair{12, true},
                                  std::pair{13, true}, std::pair{210, true}})
        if (Acad::ErrorStatus es = transformPoints(code, xform, asVector); es != Acad::eOk)
            return es;
    return Acad::eOk;
}

void AcDbSpline::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    std::vector<AcGePoint3d> control = controlPoints();
    if (control.empty())
    {
        AcDbGeomExtents::AddPoints(extents, xform, fitPoints());
        return;
    }
    AcDbGeomExtents::AddNurbs(extents, xform, degree(), knots(), control, isRational() ? weights() : std::vector<double>());
}
