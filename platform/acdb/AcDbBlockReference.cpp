/*
 * Reads and writes INSERT and ACAD_TABLE tags through one schema. It turns the stored block name,
 * OCS position, scale factors, rotation or table direction, array counts and extrusion into the
 * block-to-world transforms that extents and transformBy use. The block is looked up by name in
 * the block table on each call; a reference with no database falls back on the block it was built
 * with. Draws walks nested INSERTs, so a block that would draw itself is refused both when the
 * block is set and when an owner is checked. Attributes are the reference's child stubs, and
 * transformBy and addExtents carry them along.
 */
#include <acdb/AcDbBlockReference.h>

#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbOcsTransform.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbTags.h>
#include <dxf/CDxfObject.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace
{
constexpr std::string_view kSub = "AcDbBlockReference";
using F = AcDbField;

// The defaults are scale factors of 1, one column and one row, no rotation or spacing, and normal
// (0, 0, 1). The last two fields sit in subclass AcDbTable. blockName and position go into a new
// reference's tags.
constexpr AcDbField kFields[] = {
    {kSub, "attributesFollow", 66, F::kInt},
    {kSub, "blockName", 2, F::kText, {}, F::kNew, 0, F::kBlock},
    {kSub, "position", 10, F::kPoint, {}, F::kNew},
    {kSub, "xScale", 41, F::kReal, 1.0},
    {kSub, "yScale", 42, F::kReal, 1.0},
    {kSub, "zScale", 43, F::kReal, 1.0},
    {kSub, "rotation", 50, F::kReal},
    {kSub, "columns", 70, F::kInt, 1},
    {kSub, "rows", 71, F::kInt, 1},
    {kSub, "columnSpacing", 44, F::kReal},
    {kSub, "rowSpacing", 45, F::kReal},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    {"AcDbTable", "tableBlock", 343, F::kHandle},
    {"AcDbTable", "tableDirection", 11, F::kPoint},
};

// A table is drawn as an anonymous block it references, as an INSERT is.
constexpr std::string_view kTypes[] = {"INSERT", "ACAD_TABLE"};
constexpr AcDbSchema kSchema(kFields, kTypes);
const double kDegree = std::numbers::pi / 180.0;
// A relative tolerance for judging the transformed axes perpendicular and flat in transformBy.
const double kTolerance = 1e-9;

AcGePoint3d AsPoint(const AcGeVector3d& v)
{
    return {v.x, v.y, v.z};
}

// Whether the block draws sought, itself or through the blocks its
// references draw. A work list: nesting may go deeper than the stack.
bool Draws(const AcDbDatabase& db, AcDbStub* block, const AcDbStub* sought)
{
    // seen holds every block already queued, so a cycle of blocks that draw each other ends
    // instead of looping.
    std::vector<AcDbStub*> blocks = {block};
    std::unordered_set<const AcDbStub*> seen = {block};
    while (!blocks.empty())
    {
        AcDbStub* current = blocks.back();
        blocks.pop_back();
        if (current == sought)
            return true;
        for (AcDbStub* child : current->Children())
        {
            // Only live INSERT children lead further. Each one's block is found by the name in its
            // tags, which are read directly without opening the child.
            if (child->IsErased() || !child->GetTags()->IsType("INSERT"))
                continue;
            AcDbStub* inner =
                db.getRecordId(AcDb::kBlockTable, AcDbTags(child->GetTags()).GetString(kSchema.Field("blockName"))).stub();
            if (inner && seen.insert(inner).second)
                blocks.push_back(inner);
        }
    }
    return false;
}
}

void AcDbBlockReference::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"INSERT");
    AcDbEntity::newTags(tags);
    // A reference built outside a database names the block it was given; with no such block, the
    // name is left empty.
    auto* block = m_newBlock.stub() ? dynamic_cast<AcDbBlockTableRecord*>(m_newBlock.stub()->GetObject()) : nullptr;
    kSchema.AddNew(tags, {{kSchema.Field("blockName"), block ? block->getName() : std::wstring()},
                          {kSchema.Field("position"), m_newPosition}});
}

constinit const AcDbFieldRef AcDbBlockReference::kBlockNameField = kSchema.Field("blockName");
constinit const AcDbFieldRef AcDbBlockReference::kAttributesFollowField = kSchema.Field("attributesFollow");

const AcDbSchema& AcDbBlockReference::schema()
{
    return kSchema;
}

AcGeVector3d AcDbBlockReference::normal() const
{
    return extrusion(kSchema.Field("normal"));
}

std::wstring AcDbBlockReference::blockName() const
{
    return getString(kSchema.Field("blockName"));
}

AcDbObjectId AcDbBlockReference::blockTableRecord() const
{
    // Without a database there is no table to look the name up in, so the block given at
    // construction is the answer.
    AcDbDatabase* db = database();
    if (!db)
        return m_newBlock;
    const AcDbObjectId id = db->getRecordId(AcDb::kBlockTable, blockName());
    const size_t pointer = fields().Find(kSchema.Field("tableBlock"));
    // A found name wins; with no name match and no table pointer, the null id is returned.
    if (!id.isNull() || pointer == AcDbTags::npos)
        return id;
    // A table that does not name its block still points at it.
    AcDbObjectId pointed;
    if (db->getAcDbObjectId(pointed, tags()->GetHandle(pointer)) == Acad::eOk && pointed.stub() &&
        dynamic_cast<AcDbBlockTableRecord*>(pointed.stub()->GetObject()))
        return pointed;
    return AcDbObjectId();
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId blockId)
{
    // A reference in a database takes only blocks of that same database; a new reference takes any
    // block.
    if (database() && blockId.database() != database())
        return Acad::eWrongDatabase;
    auto* block = blockId.stub() ? dynamic_cast<AcDbBlockTableRecord*>(blockId.stub()->GetObject()) : nullptr;
    if (!block || blockId.isErased() || block->isLayout())
        return Acad::eInvalidInput;
    // A block may not draw itself: a reference inside the block it names,
    // directly or through nested references, has no end.
    AcDbStub* owner = ownerId().stub();
    // owner is the block this reference lies in; if the new block draws that owner, the block
    // would contain itself.
    if (owner && database() && Draws(*database(), blockId.stub(), owner))
        return Acad::eSelfReference;
    return putString(kSchema.Field("blockName"), block->getName());
}

Acad::ErrorStatus AcDbBlockReference::checkOwner(AcDbObjectId owner) const
{
    AcDbStub* block = blockTableRecord().stub();
    AcDbDatabase* db = owner.database();
    // With no block found, no database or no stub, the owner is accepted.
    return block && db && owner.stub() && Draws(*db, block, owner.stub()) ? Acad::eSelfReference : Acad::eOk;
}

AcGePoint3d AcDbBlockReference::position() const
{
    AcGePoint3d p = getPoint(kSchema.Field("position"));
    // The position is stored in the reference's object coordinate system; planeToWorld of the
    // normal gives world coordinates, and setPosition applies the inverse.
    return p.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p)
{
    AcGePoint3d ocs = p;
    return putPoint(kSchema.Field("position"), ocs.transformBy(AcGeMatrix3d::planeToWorld(normal()).inverse()));
}

AcGeScale3d AcDbBlockReference::scaleFactors() const
{
    return AcGeScale3d(getReal(kSchema.Field("xScale")), getReal(kSchema.Field("yScale")), getReal(kSchema.Field("zScale")));
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
    const AcGeScale3d stored = scaleFactors();
    const std::pair<AcDbFieldRef, std::pair<double, double>> factors[] = {
        {kSchema.Field("xScale"), {stored.sx, scale.sx}},
        {kSchema.Field("yScale"), {stored.sy, scale.sy}},
        {kSchema.Field("zScale"), {stored.sz, scale.sz}}};
    // All three are checked before any is written, so a refused call changes nothing. Stored (1,
    // 1, 0) with new (2, 2, 0) passes, and the unchanged z is not rewritten; new (2, 0, 1) over
    // stored (1, 1, 1) is refused.
    for (const auto& [field, values] : factors)
        if (values.second != values.first && values.second == 0)
            return Acad::eInvalidInput;
    for (const auto& [field, values] : factors)
        if (values.second != values.first)
            if (Acad::ErrorStatus es = putReal(field, values.second); es != Acad::eOk)
                return es;
    return Acad::eOk;
}

// A table is turned by its horizontal direction, a world vector, and
// AutoCAD writes it no rotation of its own; one without a direction (or a
// null one) turns by its rotation as a reference does.
bool AcDbBlockReference::tableDirection(AcGeVector3d& along) const
{
    if (!fields().Has(kSchema.Field("tableDirection")))
        return false;
    const AcGePoint3d stored = getPoint(kSchema.Field("tableDirection"));
    along = AcGeVector3d(stored.x, stored.y, stored.z);
    // The direction is stored in world coordinates; once taken into the plane, it must have a
    // length there to turn the table.
    along.transformBy(AcGeMatrix3d::planeToWorld(normal()).inverse());
    return std::hypot(along.x, along.y) > 0;
}

double AcDbBlockReference::rotation() const
{
    AcGeVector3d along;
    if (tableDirection(along))
        return std::atan2(along.y, along.x);
    return getReal(kSchema.Field("rotation")) * kDegree;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double angle)
{
    AcGeVector3d along;
    if (!tableDirection(along))
        return putReal(kSchema.Field("rotation"), angle / kDegree);
    // A table keeps its direction form: the angle becomes a unit vector in the plane, then a world
    // vector as stored.
    AcGeVector3d turned(std::cos(angle), std::sin(angle), 0.0);
    turned.transformBy(AcGeMatrix3d::planeToWorld(normal()));
    return putPoint(kSchema.Field("tableDirection"), AsPoint(turned));
}

int AcDbBlockReference::columnCount() const
{
    // A stored count of 0 or less reads as 1.
    return std::max<int>(1, static_cast<int>(getInt(kSchema.Field("columns"))));
}

int AcDbBlockReference::rowCount() const
{
    return std::max<int>(1, static_cast<int>(getInt(kSchema.Field("rows"))));
}

AcGeMatrix3d AcDbBlockReference::cellTransform(int column, int row) const
{
    AcGePoint3d base;
    auto* block = dynamic_cast<AcDbBlockTableRecord*>(
        blockTableRecord().stub() ? blockTableRecord().stub()->GetObject() : nullptr);
    if (block)
        base = block->origin();
    return cellTransform(column, row, base);
}

AcGeMatrix3d AcDbBlockReference::cellTransform(int column, int row, const AcGePoint3d& base) const
{
    AcGePoint3d p = getPoint(kSchema.Field("position"));
    AcGeScale3d s = scaleFactors();
    // An array's cells are spaced in the turned but unscaled plane.
    AcGeVector3d cell(column * getReal(kSchema.Field("columnSpacing")), row * getReal(kSchema.Field("rowSpacing")), 0.0);
    // Read right to left: a block point is moved by minus the base, scaled, shifted by its cell,
    // turned, moved to the stored position, then taken to world. For base (1, 0, 0), scale 2, cell
    // (0, 0), no turn and position (10, 0, 0), block point (1, 0, 0) goes to (0, 0, 0) and then to
    // (10, 0, 0).
    return AcGeMatrix3d::planeToWorld(normal()) * AcGeMatrix3d::translation(AcGeVector3d(p.x, p.y, p.z)) *
           AcGeMatrix3d::rotation(rotation(), AcGeVector3d::kZAxis) * AcGeMatrix3d::translation(cell) *
           AcGeMatrix3d::scaling(s.sx, s.sy, s.sz) * AcGeMatrix3d::translation(AcGeVector3d(-base.x, -base.y, -base.z));
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
    return cellTransform(0, 0);
}

std::unique_ptr<AcDbObjectIterator> AcDbBlockReference::attributeIterator() const
{
    std::vector<AcDbStub*> attributes = stub() ? stub()->Children() : std::vector<AcDbStub*>();
    return std::make_unique<AcDbObjectIterator>(std::move(attributes), std::vector<std::wstring>(), true);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute)
{
    id = AcDbObjectId();
    if (!attribute)
        return Acad::eInvalidInput;
    if (!stub())
        return Acad::eNotInDatabase;
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (!attribute->isNewObject())
        return Acad::eAlreadyInDb;
    // The object store adds the attribute under this reference's stub and returns its id through
    // id.
    return database()->objectStore().AddEntity(stub(), attribute, id);
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // moved takes block coordinates through the old placement and then xform; the new placement
    // must reproduce it.
    AcGeMatrix3d moved = xform * blockTransform();
    AcGeVector3d n = normal();
    AcGeVector3d normalAfter = AcDbOcsTransform(xform, n).newNormal();
    // toPlane expresses moved in the new plane, so the images of the block's axes there give the
    // scale and the turn.
    AcGeMatrix3d toPlane = AcGeMatrix3d::planeToWorld(normalAfter).inverse() * moved;
    AcGeVector3d c1 = AcGeVector3d::kXAxis, c2 = AcGeVector3d::kYAxis, c3 = AcGeVector3d::kZAxis;
    c1.transformBy(toPlane);
    c2.transformBy(toPlane);
    c3.transformBy(toPlane);
    double a = c1.length(), b = c2.length();
    // Only a reference whose axes stay perpendicular and in its plane can be
    // written as a position, a rotation and scale factors.
    if (a == 0 || b == 0 || std::fabs(c1.dotProduct(c2)) > kTolerance * a * b || std::fabs(c1.z) > kTolerance * a ||
        std::fabs(c2.z) > kTolerance * b || std::hypot(c3.x, c3.y) > kTolerance * std::fabs(c3.z))
        return Acad::eCannotScaleNonUniformly;
    // turn is the z component of c1 cross c2; it is negative when the transform mirrors.
    double turn = c1.x * c2.y - c1.y * c2.x;
    // A mirror becomes a negative X scale, as AutoCAD's MIRROR leaves it.
    double sx = turn < 0 ? -a : a;
    // For a mirror across the Y axis, c1 = (-1, 0, 0) and c2 = (0, 1, 0). turn is then -1, so sx =
    // -1 and the angle is atan2(0, 1) = 0, which leaves the reference unturned.
    double angle = turn < 0 ? std::atan2(-c1.y, -c1.x) : std::atan2(c1.y, c1.x);
    AcGePoint3d base;
    if (auto* block = dynamic_cast<AcDbBlockTableRecord*>(
            blockTableRecord().stub() ? blockTableRecord().stub()->GetObject() : nullptr))
        base = block->origin();
    // The insertion point is the block's base in world coordinates, so the new position is that
    // base carried through moved.
    AcGePoint3d where = base;
    where.transformBy(moved);
    // The normal is rewritten only when it changed. It is written before setPosition, which
    // converts into the plane of the normal it reads.
    if (!normalAfter.isEqualTo(n))
        putPoint(kSchema.Field("normal"), AsPoint(normalAfter));
    if (Acad::ErrorStatus es = setPosition(where); es != Acad::eOk)
        return es;
    // The z scale is c3.z with its sign. setRotation reads the new normal as well when the
    // reference is a table.
    setScaleFactors(AcGeScale3d(sx, b, c3.z));
    setRotation(angle);
    if (stub())
        for (AcDbStub* child : stub()->Children())
            if (auto* attribute = dynamic_cast<AcDbEntity*>(child->GetObject()); attribute && !child->IsErased())
            {
                // Each attribute is marked as open for write for its own transformBy, then its
                // earlier open state is restored.
                bool wasWriter = child->IsOpenForWrite();
                child->SetWriter(true);
                attribute->transformBy(xform);
                child->SetWriter(wasWriter);
            }
    return Acad::eOk;
}

void AcDbBlockReference::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const
{
    AcDbDatabase* db = database();
    // In a database the block is found by name through nesting; otherwise the block given at
    // construction is used.
    AcDbStub* block = db ? nesting.BlockNamed(*db, blockName()) : m_newBlock.stub();
    if (auto* record = block ? dynamic_cast<AcDbBlockTableRecord*>(block->GetObject()) : nullptr)
    {
        AcGePoint3d base = record->origin();
        AcDbStub* content = record->content();
        // The box of an array is that of its corner cells.
        int columns = columnCount();
        int rows = rowCount();
        // Only corner cells are added: 3 columns and 1 row give cells (0, 0) and (2, 0).
        std::vector<std::pair<int, int>> cells = {{0, 0}};
        if (columns > 1)
            cells.emplace_back(columns - 1, 0);
        if (rows > 1)
            cells.emplace_back(0, rows - 1);
        if (columns > 1 && rows > 1)
            cells.emplace_back(columns - 1, rows - 1);
        for (auto [column, row] : cells)
            nesting.AddBlock(extents, xform * cellTransform(column, row, base), block, content, true);
    }
    // Attributes are added with xform alone: they carry their own placement, not the block's.
    if (stub())
        for (AcDbStub* child : stub()->Children())
            if (auto* attribute = dynamic_cast<AcDbEntity*>(child->GetObject()); attribute && !child->IsErased())
                attribute->addExtents(extents, xform, nesting);
}
