/*
 * Reads a paper-space viewport entity through a constexpr schema of its one subclass, and derives
 * two things from those fields: the matrix that carries model space onto the paper, and the
 * viewport's rectangle for extents. Each getter looks a field up by name and reads it through the
 * base class. frozenLayers turns stored handles into ids through the owning database, and
 * modelToPaper is built only from the other getters.
 */
#include <acdb/AcDbViewport.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbGeomExtents.h>
#include <dxf/CDxfObject.h>

#include <numbers>

namespace
{
constexpr std::string_view kSub = "AcDbViewport";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "center", 10, F::kPoint},
    {kSub, "width", 40, F::kReal},
    {kSub, "height", 41, F::kReal},
    {kSub, "status", 68, F::kInt, 1},
    {kSub, "number", 69, F::kInt},
    {kSub, "viewCenter", 12, F::kPoint2d},
    {kSub, "viewDirection", 16, F::kPoint, {0, 0, 1}},
    {kSub, "viewTarget", 17, F::kPoint},
    {kSub, "viewHeight", 45, F::kReal},
    {kSub, "twistAngle", 51, F::kReal},
    {kSub, "frozenLayer", 341, F::kHandle},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbViewport::schema()
{
    return kSchema;
}

AcGePoint3d AcDbViewport::centerPoint() const { return getPoint(kSchema.Field("center")); }
double AcDbViewport::width() const { return getReal(kSchema.Field("width")); }
double AcDbViewport::height() const { return getReal(kSchema.Field("height")); }
int AcDbViewport::number() const { return static_cast<int>(getInt(kSchema.Field("number"))); }
bool AcDbViewport::isOn() const { return getInt(kSchema.Field("status")) != 0; }
AcGePoint3d AcDbViewport::viewCenter() const { return getPoint(kSchema.Field("viewCenter")); }
AcGeVector3d AcDbViewport::viewDirection() const
{
    AcGePoint3d d = getPoint(kSchema.Field("viewDirection"));
    return AcGeVector3d(d.x, d.y, d.z);
}
AcGePoint3d AcDbViewport::viewTarget() const { return getPoint(kSchema.Field("viewTarget")); }
double AcDbViewport::viewHeight() const { return getReal(kSchema.Field("viewHeight")); }
// Stored in degrees and returned in radians: 90 becomes 90·π/180 ≈ 1.5708.
double AcDbViewport::twistAngle() const { return getReal(kSchema.Field("twistAngle")) * std::numbers::pi / 180.0; }

std::vector<AcDbObjectId> AcDbViewport::frozenLayers() const
{
    std::vector<AcDbObjectId> ids;
    const AcDbDatabase* db = database();
    // Each frozen-layer tag whose handle resolves in the database gives one id. A tag that
    // resolves to nothing is skipped, and with no database every tag is skipped, so the list can
    // be shorter than the tags.
    for (size_t i : fields().FindAll(kSchema.Field("frozenLayer")))
    {
        AcDbObjectId id;
        if (db && db->getAcDbObjectId(id, tags()->GetHandle(i)) == Acad::eOk)
            ids.push_back(id);
    }
    return ids;
}

AcGeMatrix3d AcDbViewport::modelToPaper() const
{
    const double h = viewHeight();
    // Paper units per model unit. A viewport 10 high showing 200 of model space gives 0.05, so
    // with no twist a model point 100 right of the view centre lands 5 right of the viewport's
    // centre. A view height of zero or less falls back to 1, which keeps the matrix finite.
    const double scale = h > 0 ? height() / h : 1.0;
    const AcGePoint3d c = centerPoint(), v = viewCenter(), t = viewTarget();
    // Model space seen along the view direction (the plane of that normal
    // through the target) and turned by the twist gives display
    // coordinates, where the view centre lies; it comes to the viewport's
    // centre at the viewport's scale.
    return AcGeMatrix3d::translation(AcGeVector3d(c.x, c.y, 0)) * AcGeMatrix3d::scaling(scale, scale, scale) *
           AcGeMatrix3d::translation(AcGeVector3d(-v.x, -v.y, 0)) *
           AcGeMatrix3d::rotation(twistAngle(), AcGeVector3d::kZAxis) *
           AcGeMatrix3d::planeToWorld(viewDirection()).inverse() *
           AcGeMatrix3d::translation(AcGeVector3d(-t.x, -t.y, -t.z));
}

void AcDbViewport::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    if (!isOn())
        return;
    AcGePoint3d c = centerPoint();
    double w = width() / 2, h = height() / 2;
    // The four corners are each mapped through xform before they widen the extents. For centre
    // (5,5), width 4 and height 2, they are (3,4), (7,4), (7,6) and (3,6).
    for (auto [dx, dy] : {std::pair{-w, -h}, std::pair{w, -h}, std::pair{w, h}, std::pair{-w, h}})
        AcDbGeomExtents::AddPoint(extents, xform, AcGePoint3d(c.x + dx, c.y + dy, c.z));
}
