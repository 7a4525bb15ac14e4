/*
 * Holds the properties common to all entities (layer, linetype, colours, line weight, paper space
 * flag and others) as schema fields, and implements their reads and checked writes. Writes that
 * name a layer, linetype or text style resolve the name against the entity's database when there
 * is one. The doSubents setters also copy the value onto each child stub's tags. Extents come from
 * the virtual addExtents, which is empty here, and getGeomExtents reports an empty result as
 * eNullExtents.
 */
#include <acdb/AcDbEntity.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <dxf/CDxfObject.h>
#include <base/CStrUtil.h>

namespace
{
constexpr std::string_view kSub = "AcDbEntity";
using F = AcDbField;

// Writers other than AutoCAD put these after a later marker (dxflib after
// AcDbLine, AcDbText and the like) or before the first one.
constexpr uint8_t kStray = F::kStray;
constexpr uint8_t kNewStray = F::kNew | F::kStray;

// Only layer carries kNew, so it is the one field AddNew writes into a new entity.
constexpr AcDbField kFields[] = {
    {kSub, "paperSpace", 67, F::kInt, {}, kStray},
    {kSub, "layer", 8, F::kText, L"0", kNewStray, 0, F::kLayer},
    {kSub, "linetype", 6, F::kText, L"BYLAYER", kStray, 0, F::kLinetype},
    {kSub, "color", 62, F::kInt, AcDb::kColorByLayer, kStray},
    {kSub, "trueColor", 420, F::kInt, {}, kStray},
    {kSub, "colorName", 430, F::kText, {}, kStray},
    {kSub, "transparency", 440, F::kInt, {}, kStray},
    {kSub, "lineWeight", 370, F::kInt, {}, kStray},
    {kSub, "linetypeScale", 48, F::kReal, 1.0, kStray},
    {kSub, "invisible", 60, F::kInt, {}, kStray},
};

constexpr AcDbSchema kSchema(kFields);

// consteval makes every lookup by name resolve at compile time.
consteval AcDbFieldRef Field(std::string_view name)
{
    return kSchema.Field(name);
}
}

constinit const AcDbFieldRef AcDbEntity::kLayerField = Field("layer");
constinit const AcDbFieldRef AcDbEntity::kPaperSpaceField = Field("paperSpace");

const AcDbSchema& AcDbEntity::schema()
{
    return kSchema;
}

void AcDbEntity::newTags(NewTags& tags) const
{
    kSchema.AddNew(tags);
}

std::wstring AcDbEntity::layer() const
{
    return getString(Field("layer"));
}

AcDbObjectId AcDbEntity::recordIdByName(AcDb::TableKind kind, const std::wstring& name) const
{
    AcDbDatabase* db = database();
    // Yields a null id when the entity is in no database.
    return db ? db->getRecordId(kind, name) : AcDbObjectId();
}

Acad::ErrorStatus AcDbEntity::putTextStyle(const AcDbFieldRef& styleField, AcDbObjectId styleId)
{
    // The style is stored by name. It is refused if its id is from another database (checked only
    // when this entity has one), is not a text style record, or is erased.
    if (database() && styleId.database() != database())
        return Acad::eWrongDatabase;
    auto* style = styleId.stub() ? dynamic_cast<AcDbTextStyleTableRecord*>(styleId.stub()->GetObject()) : nullptr;
    if (!style || styleId.isErased())
        return Acad::eInvalidInput;
    return putString(styleField, style->getName());
}

AcDbObjectId AcDbEntity::layerId() const
{
    return recordIdByName(AcDb::kLayerTable, layer());
}

// A write to a locked layer is refused, as the editor refuses it.
Acad::ErrorStatus AcDbEntity::writeRefusal() const
{
    AcDbLayerTableRecord* rec = nullptr;
    AcDbObjectId id = layerId();
    // A null id (unknown layer name, or no database) or an erased layer has no lock to honour, so
    // the write is allowed.
    if (id.isNull() || id.isErased())
        return Acad::eOk;
    AcDbStub* layerStub = id.stub();
    rec = dynamic_cast<AcDbLayerTableRecord*>(layerStub->GetObject());
    return rec && rec->isLocked() ? Acad::eOnLockedLayer : Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setEntityString(const AcDbFieldRef& field, const std::wstring& value, bool doSubents)
{
    // The entity is written first and a failure stops there; children are written straight through
    // their tags, without their own write checks.
    if (Acad::ErrorStatus es = putString(field, value); es != Acad::eOk)
        return es;
    if (doSubents && stub())
        for (AcDbStub* child : stub()->Children())
            AcDbTags(child->GetTags()).SetString(field, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setEntityInt(const AcDbFieldRef& field, long long value, bool doSubents)
{
    if (Acad::ErrorStatus es = putInt(field, value); es != Acad::eOk)
        return es;
    // A true colour would hide the index, so it goes.
    fields().Remove(Field("trueColor"));
    // Both colour fields go whichever integer field is set, on the entity and on each child.
    fields().Remove(Field("colorName"));
    if (doSubents && stub())
        for (AcDbStub* child : stub()->Children())
        {
            AcDbTags sub(child->GetTags());
            sub.SetInt(field, value);
            sub.Remove(Field("trueColor"));
            sub.Remove(Field("colorName"));
        }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(const std::wstring& name, bool doSubents)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    AcDbDatabase* db = database();
    if (db)
    {
        // Inside a database the name must resolve to a layer record, and the name as that record
        // stores it is written instead of the argument. If the record cannot be opened, the
        // argument is written.
        AcDbObjectId id = db->getRecordId(AcDb::kLayerTable, name);
        if (id.isNull())
            return Acad::eKeyNotFound;
        AcDbSymbolTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk)
        {
            std::wstring stored = rec->getName();
            rec->close();
            return setEntityString(Field("layer"), stored, doSubents);
        }
    }
    return setEntityString(Field("layer"), name, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool doSubents)
{
    AcDbLayerTableRecord* rec = nullptr;
    // The id's database is compared only when this entity has one; the name then goes through the
    // name overload, which checks write access.
    if (layerId.database() != database() && database())
        return Acad::eWrongDatabase;
    Acad::ErrorStatus es = acdbOpenObject(rec, layerId, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    std::wstring name = rec->getName();
    rec->close();
    return setLayer(name, doSubents);
}

int AcDbEntity::colorIndex() const
{
    return static_cast<int>(getInt(Field("color")));
}

long long AcDbEntity::trueColor() const
{
    const long long color = getInt(Field("trueColor"), -1);
    // Negative means no true colour; otherwise only the low 24 bits are kept, e.g. 0x1FF8000 gives
    // 0xFF8000.
    return color < 0 ? -1 : color & 0xFFFFFF;
}

int AcDbEntity::lineWeight() const
{
    // Returns -1 when the field is absent.
    return static_cast<int>(getInt(Field("lineWeight"), -1));
}

Acad::ErrorStatus AcDbEntity::setColorIndex(int color, bool doSubents)
{
    // Accepts 0 through AcDb::kColorByLayer inclusive.
    if (color < 0 || color > AcDb::kColorByLayer)
        return Acad::eInvalidInput;
    return setEntityInt(Field("color"), color, doSubents);
}

std::wstring AcDbEntity::linetype() const
{
    return getString(Field("linetype"));
}

AcDbObjectId AcDbEntity::linetypeId() const
{
    return recordIdByName(AcDb::kLinetypeTable, linetype());
}

Acad::ErrorStatus AcDbEntity::setLinetype(const std::wstring& name, bool doSubents)
{
    // ByLayer and ByBlock need no record; R12 drawings have none for them.
    bool logical = CStrUtil::EqualNoCase(name, L"BYLAYER") || CStrUtil::EqualNoCase(name, L"BYBLOCK");
    AcDbDatabase* db = database();
    // Outside a database any name is accepted.
    if (!logical && db && db->getRecordId(AcDb::kLinetypeTable, name).isNull())
        return Acad::eKeyNotFound;
    return setEntityString(Field("linetype"), name, doSubents);
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&)
{
    // The base entity cannot be transformed; subclasses such as AcDbEllipse override this.
    return Acad::eNotImplemented;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const
{
    AcDbExtents box;
    Nesting nesting;
    // Measured under the identity. An error raised into Nesting takes priority over an empty box,
    // and extents is left unchanged on either failure.
    addExtents(box, AcGeMatrix3d::kIdentity, nesting);
    if (nesting.status() != Acad::eOk)
        return nesting.status();
    if (box.isEmpty())
        return Acad::eNullExtents;
    extents = box;
    return Acad::eOk;
}

void AcDbEntity::addExtents(AcDbExtents&, const AcGeMatrix3d&, Nesting&) const
{
}

AcGeVector3d AcDbEntity::extrusion(std::string_view subclass) const
{
    return extrusion(AcDbFieldRef(210, subclass));
}

AcGeVector3d AcDbEntity::extrusion(const AcDbFieldRef& normal) const
{
    AcGePoint3d n = getPoint(normal, AcGePoint3d(0, 0, 1));
    AcGeVector3d v(n.x, n.y, n.z);
    // An absent or zero normal becomes +Z, and any other normal is scaled to unit length.
    return v.isZeroLength() ? AcGeVector3d::kZAxis : v.normal();
}
