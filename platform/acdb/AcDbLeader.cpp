/*
 * Reads a LEADER's vertices and bounds it by them alone.
 */
#include <acdb/AcDbLeader.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbTags.h>

namespace
{
constexpr std::string_view kSub = "AcDbLeader";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    // A leader draws with a dimension style, which it names.
    {kSub, "style", 3, F::kText, {}, F::kRead, 0, F::kDimStyle},
    {kSub, "vertex", 10, F::kPoint},
};

constexpr std::string_view kTypes[] = {"LEADER"};
constexpr AcDbSchema kSchema(kFields, kTypes);
}

const AcDbSchema& AcDbLeader::schema()
{
    return kSchema;
}

std::vector<AcGePoint3d> AcDbLeader::vertices() const
{
    std::vector<AcGePoint3d> points;
    const AcDbTags all = fields();
    // Every group-10 tag of the fields is a vertex, taken in the order stored; one snapshot of the
    // tags serves all reads.
    for (size_t i : all.FindAll(kSchema.Field("vertex")))
        points.push_back(all.PointAt(i));
    return points;
}

void AcDbLeader::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    // Only the vertices add to the box.
    AcDbGeomExtents::AddPoints(extents, xform, vertices());
}
