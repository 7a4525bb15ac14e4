/*
 * Reads a SPLINE's degree, flags, knots, weights, control points and fit points through its
 * schema. It transforms the curve in place by rewriting its point tags, and boxes it either as a
 * NURBS or by its fit points. Repeating fields such as knot and controlPoint return one value per
 * tag in file order.
 */
#include <acdb/AcDbSpline.h>

#include <acdb/AcDbGeomExtents.h>
#include <dxf/CDxfObject.h>

namespace
{
constexpr std::string_view kSub = "AcDbSpline";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    {kSub, "flags", 70, F::kInt},
    {kSub, "degree", 71, F::kInt, 3},
    {kSub, "numKnots", 72, F::kInt},
    {kSub, "numControlPoints", 73, F::kInt},
    {kSub, "numFitPoints", 74, F::kInt},
    {kSub, "knotTolerance", 42, F::kReal},
    {kSub, "controlPointTolerance", 43, F::kReal},
    {kSub, "fitTolerance", 44, F::kReal},
    {kSub, "startTangent", 12, F::kPoint},
    {kSub, "endTangent", 13, F::kPoint},
    {kSub, "knot", 40, F::kReal},
    {kSub, "weight", 41, F::kReal},
    {kSub, "controlPoint", 10, F::kPoint},
    {kSub, "fitPoint", 11, F::kPoint},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbSpline::schema()
{
    return kSchema;
}

int AcDbSpline::degree() const { return static_cast<int>(getInt(kSchema.Field("degree"))); }
// Bit 4 of flags marks a rational spline and bit 1 a closed one.
bool AcDbSpline::isRational() const { return (getInt(kSchema.Field("flags")) & 4) != 0; }
bool AcDbSpline::isClosed() const { return (getInt(kSchema.Field("flags")) & 1) != 0; }

std::vector<double> AcDbSpline::knots() const
{
    std::vector<double> values;
    // FindAll gives the tag index of each knot tag, so values keep file order.
    for (size_t i : fields().FindAll(kSchema.Field("knot")))
        values.push_back(tags()->GetReal(i));
    return values;
}

std::vector<double> AcDbSpline::weights() const
{
    std::vector<double> values;
    for (size_t i : fields().FindAll(kSchema.Field("weight")))
        values.push_back(tags()->GetReal(i));
    return values;
}

std::vector<AcGePoint3d> AcDbSpline::controlPoints() const { return fields().PointsOf(kSchema.Field("controlPoint")); }
std::vector<AcGePoint3d> AcDbSpline::fitPoints() const { return fields().PointsOf(kSchema.Field("fitPoint")); }

Acad::ErrorStatus AcDbSpline::transformPoints(const AcDbFieldRef& field, const AcGeMatrix3d& xform, bool asVectors)
{
    CDxfObject* obj = tags();
    for (size_t i : fields().FindAll(field))
    {
        // A point is three tags, its code then the y and z codes of the same field (10, 20, 30 for
        // a control point). A point whose next two tags are not those, or run past the last tag,
        // is left as it is.
        if (i + 2 >= obj->GetCount() || obj->GetCode(i + 1) != field.axis(1).code() ||
            obj->GetCode(i + 2) != field.axis(2).code())
            continue;
        AcGePoint3d p(obj->GetReal(i), obj->GetReal(i + 1), obj->GetReal(i + 2));
        // Tangents and the normal are directions, so they are transformed as vectors and not as
        // points.
        if (asVectors)
        {
            AcGeVector3d v(p.x, p.y, p.z);
            v.transformBy(xform);
            p = AcGePoint3d(v.x, v.y, v.z);
        }
        else
            p.transformBy(xform);
        // When a write fails, points already rewritten stay rewritten and the remaining ones are
        // not touched.
        if (!obj->SetReal(i, p.x) || !obj->SetReal(i + 1, p.y) || !obj->SetReal(i + 2, p.z))
            return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Control and fit points move as points; both tangents and the normal turn as vectors. The
    // first failure stops the loop.
    for (auto [field, asVector] :
         {std::pair{kSchema.Field("controlPoint"), false}, std::pair{kSchema.Field("fitPoint"), false},
          std::pair{kSchema.Field("startTangent"), true}, std::pair{kSchema.Field("endTangent"), true},
          std::pair{kSchema.Field("normal"), true}})
        if (Acad::ErrorStatus es = transformPoints(field, xform, asVector); es != Acad::eOk)
            return es;
    return Acad::eOk;
}

void AcDbSpline::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    std::vector<AcGePoint3d> control = controlPoints();
    // A spline known only by fit points is boxed by those points and not by a curve through them.
    if (control.empty())
    {
        AcDbGeomExtents::AddPoints(extents, xform, fitPoints());
        return;
    }
    // Weights are passed only for a rational spline; an empty list stands for equal weights.
    AcDbGeomExtents::AddNurbs(extents, xform, degree(), knots(), control, isRational() ? weights() : std::vector<double>());
}
