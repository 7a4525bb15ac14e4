#include <acdb/AcDbEntity.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <dxf/CDxfObject.h>
#include <base/CStrUtil.h>

namespace
{
const std::string_view kSub = "AcDbEntity";
}

void AcDbEntity::newTags(NewTags& tags) const
{
    tags.emplace_back(100, L"AcDbEntity");
    tags.emplace_back(8, L"0");
}

std::wstring AcDbEntity::layer() const
{
    return getString(8, kSub, L"0");
}

AcDbObjectId AcDbEntity::recordIdByName(AcDb::TableKind kind, const std::wstring& name) const
{
    AcDbDatabase* db = database();
    return db ? db->getRecordId(kind, name) : AcDbObjectId();
}

Acad::ErrorStatus AcDbEntity::putTextStyle(std::string_view subclass, AcDbObjectId styleId)
{
    if (database() && styleId.database() != database())
        return Acad::eWrongDatabase;
    auto* style = styleId.stub() ? dynamic_cast<AcDbTextStyleTableRecord*>(styleId.stub()->GetObject()) : nullptr;
    if (!style || styleId.isErased())
        return Acad::eInvalidInput;
    return putString(7, subclass, style->getName());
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
    if (id.isNull() || id.isErased())
        return Acad::eOk;
    AcDbStub* layerStub = id.stub();
    rec = dynamic_cast<AcDbLayerTableRecord*>(layerStub->GetObject());
    return rec && rec->isLocked() ? Acad::eOnLockedLayer : Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setEntityString(int code, const std::wstring& value, bool doSubents)
{
    if (Acad::ErrorStatus es = putString(code, kSub, value); es != Acad::eOk)
        return es;
    if (doSubents && stub())
        for (AcDbStub* child : stub()->Children())
            AcDbTags(child->GetTags()).SetString(code, kSub, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setEntityInt(int code, long long value, bool doSubents)
{
    if (Acad::ErrorStatus es = putInt(code, kSub, value); es != Acad::eOk)
        return es;
    // A true colour would hide the index, so it goes.
    fields().Remove(420, kSub);
    fields().Remove(430, kSub);
    if (doSubents && stub())
        for (AcDbStub* child : stub()->Children())
        {
            AcDbTags sub(child->GetTags());
            sub.SetInt(code, kSub, value);
            sub.Remove(420, kSub);
            sub.Remove(430, kSub);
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
        AcDbObjectId id = db->getRecordId(AcDb::kLayerTable, name);
        if (id.isNull())
            return Acad::eKeyNotFound;
        AcDbSymbolTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk)
        {
            std::wstring stored = rec->getName();
            rec->close();
            return setEntityString(8, stored, doSubents);
        }
    }
    return setEntityString(8, name, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool doSubents)
{
    AcDbLayerTableRecord* rec = nullptr;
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
    return static_cast<int>(getInt(62, kSub, AcDb::kColorByLayer));
}

Acad::ErrorStatus AcDbEntity::setColorIndex(int color, bool doSubents)
{
    if (color < 0 || color > AcDb::kColorByLayer)
        return Acad::eInvalidInput;
    return setEntityInt(62, color, doSubents);
}

std::wstring AcDbEntity::linetype() const
{
    return getString(6, kSub, L"BYLAYER");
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
    if (!logical && db && db->getRecordId(AcDb::kLinetypeTable, name).isNull())
        return Acad::eKeyNotFound;
    return setEntityString(6, name, doSubents);
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&)
{
    return Acad::eNotImplemented;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const
{
    AcDbExtents box;
    Nesting nesting;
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
    AcGePoint3d n = getPoint(210, subclass, AcGePoint3d(0, 0, 1));
    AcGeVector3d v(n.x, n.y, n.z);
    return v.isZeroLength() ? AcGeVector3d::kZAxis : v.normal();
}
