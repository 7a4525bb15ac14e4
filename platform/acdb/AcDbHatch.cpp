#include <acdb/AcDbHatch.h>

#include <acdb/AcDbGeomExtents.h>
#include <dxf/CDxfObject.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr std::string_view kSub = "AcDbHatch";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "elevationPoint", 10, F::kPoint},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    {kSub, "patternName", 2, F::kText},
    {kSub, "solidFill", 70, F::kInt},
    {kSub, "associative", 71, F::kInt},
    // The boundary paths follow the count, each in the layout the reader
    // below walks.
    {kSub, "numLoops", 91, F::kInt},
};

constexpr AcDbSchema kSchema(kFields);
const double kDegree = std::numbers::pi / 180.0;

// Reads the boundary tags in order; a value whose code is not next counts
// as absent.
class BoundaryReader
{
public:
    BoundaryReader(const CDxfObject& obj, size_t pos, size_t end) : m_obj(obj), m_pos(pos), m_end(end) {}

    bool AtCode(int code) const { return m_pos < m_end && m_obj.GetCode(m_pos) == code; }
    double Real(int code) { return AtCode(code) ? m_obj.GetReal(m_pos++) : 0.0; }
    long long Int(int code) { return AtCode(code) ? m_obj.GetInt(m_pos++) : 0; }
    AcGePoint3d Point(int code, double z)
    {
        double x = Real(code);
        return {x, Real(code + 10), z};
    }
    void Skip() { ++m_pos; }

private:
    const CDxfObject& m_obj;
    size_t m_pos;
    size_t m_end;
};

void AddPolylinePath(BoundaryReader& in, AcDbExtents& ext, const AcGeMatrix3d& toWorld, double z)
{
    bool bulges = in.Int(72) != 0;
    in.Int(73);
    long long count = in.Int(93);
    std::vector<AcGePoint3d> points;
    std::vector<double> bulge;
    for (long long i = 0; i < count && in.AtCode(10); ++i)
    {
        points.push_back(in.Point(10, z));
        bulge.push_back(bulges && in.AtCode(42) ? in.Real(42) : 0.0);
    }
    for (size_t i = 0; i < points.size(); ++i)
        AcDbGeomExtents::AddBulge(ext, toWorld, points[i], points[(i + 1) % points.size()], bulge[i]);
}

// Clockwise edges store their angles as 360 minus the counter-clockwise ones.
void CounterClockwise(BoundaryReader& in, double& start, double& end)
{
    start = in.Real(50);
    end = in.Real(51);
    if (in.Int(73) == 0)
    {
        double s = 360.0 - end;
        end = 360.0 - start;
        start = s;
    }
    if (end < start)
        end += 360.0 * std::ceil((start - end) / 360.0);
    end = std::min(end, start + 360.0);
}

void AddSplineEdge(BoundaryReader& in, AcDbExtents& ext, const AcGeMatrix3d& toWorld, double z)
{
    int degree = static_cast<int>(in.Int(94));
    bool rational = in.Int(73) != 0;
    in.Int(74);
    long long knotCount = in.Int(95), pointCount = in.Int(96);
    std::vector<double> knots, weights;
    std::vector<AcGePoint3d> points;
    for (long long i = 0; i < knotCount && in.AtCode(40); ++i)
        knots.push_back(in.Real(40));
    for (long long i = 0; i < pointCount && in.AtCode(10); ++i)
    {
        points.push_back(in.Point(10, z));
        if (in.AtCode(42))
            weights.push_back(in.Real(42));
    }
    if (in.AtCode(97))
    {
        long long fits = in.Int(97);
        for (long long i = 0; i < fits && in.AtCode(11); ++i)
            in.Point(11, z);
        if (in.AtCode(12))
            in.Point(12, 0);
        if (in.AtCode(13))
            in.Point(13, 0);
    }
    AcDbGeomExtents::AddNurbs(ext, toWorld, degree, knots, points, rational ? weights : std::vector<double>());
}

void AddEdge(BoundaryReader& in, AcDbExtents& ext, const AcGeMatrix3d& toWorld, double z)
{
    switch (in.Int(72))
    {
    case 1:
        AcDbGeomExtents::AddPoint(ext, toWorld, in.Point(10, z));
        AcDbGeomExtents::AddPoint(ext, toWorld, in.Point(11, z));
        break;
    case 2:
    {
        AcGePoint3d c = in.Point(10, z);
        double r = in.Real(40), start = 0, end = 0;
        CounterClockwise(in, start, end);
        AcDbGeomExtents::AddEllipticArc(ext, toWorld, c, AcGeVector3d(r, 0, 0), AcGeVector3d(0, r, 0),
                                        start * kDegree, end * kDegree);
        break;
    }
    case 3:
    {
        AcGePoint3d c = in.Point(10, z);
        AcGePoint3d m = in.Point(11, 0);
        double ratio = in.Real(40), start = 0, end = 0;
        CounterClockwise(in, start, end);
        AcGeVector3d major(m.x, m.y, 0), minor(-m.y * ratio, m.x * ratio, 0);
        // Edge angles are true angles; the ellipse runs on parameters.
        auto param = [&](double degrees) {
            double a = degrees * kDegree;
            return std::atan2(std::sin(a) / (ratio == 0 ? 1 : ratio), std::cos(a));
        };
        double t0 = param(start), t1 = param(end);
        if (end - start >= 360.0)
            t1 = t0 + 2 * std::numbers::pi;
        if (t1 < t0)
            t1 += 2 * std::numbers::pi * std::ceil((t0 - t1) / (2 * std::numbers::pi));
        AcDbGeomExtents::AddEllipticArc(ext, toWorld, c, major, minor, t0, t1);
        break;
    }
    case 4: AddSplineEdge(in, ext, toWorld, z); break;
    default: break;
    }
}
}

const AcDbSchema& AcDbHatch::schema()
{
    return kSchema;
}

AcGeVector3d AcDbHatch::normal() const { return extrusion(kSchema.Field("normal")); }
std::wstring AcDbHatch::patternName() const { return getString(kSchema.Field("patternName")); }
bool AcDbHatch::isSolidFill() const { return getInt(kSchema.Field("solidFill")) != 0; }
int AcDbHatch::numLoops() const { return static_cast<int>(getInt(kSchema.Field("numLoops"))); }
double AcDbHatch::elevation() const { return getReal(kSchema.Field("elevationPoint").axis(2)); }

void AcDbHatch::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    size_t begin = 0, end = 0;
    size_t count = fields().Find(kSchema.Field("numLoops"));
    if (count == AcDbTags::npos || !fields().GetSpan(kSchema.Field("numLoops").subclass(), 0, begin, end))
        return;
    AcGeMatrix3d toWorld = xform * AcGeMatrix3d::planeToWorld(normal());
    double z = elevation();
    BoundaryReader in(*tags(), count + 1, end);
    for (int path = 0; path < numLoops() && in.AtCode(92); ++path)
    {
        long long flags = in.Int(92);
        if (flags & 2)
            AddPolylinePath(in, extents, toWorld, z);
        else
        {
            long long edges = in.Int(93);
            for (long long e = 0; e < edges && in.AtCode(72); ++e)
                AddEdge(in, extents, toWorld, z);
        }
        long long sources = in.Int(97);
        for (long long s = 0; s < sources && in.AtCode(330); ++s)
            in.Skip();
    }
}
