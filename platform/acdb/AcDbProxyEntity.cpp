#include <acdb/AcDbProxyEntity.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbTags.h>
#include <dxf/CDxfCodePage.h>
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfObject.h>

namespace
{
constexpr std::string_view kSub = "AcDbProxyEntity";
constexpr int kGraphicsSize = 92;
constexpr int kGraphicsSize2010 = 160;
constexpr int kChunk = 310;
}

// The chunks right after the byte count; the entity's own data, which
// follows in chunks of the same code behind its bit count, is not the
// picture's.
std::string AcDbProxyEntity::graphicsData() const
{
    std::string data, chunk;
    const CDxfObject* obj = tags();
    if (!obj)
        return data;
    const AcDbTags all(tags());
    size_t begin = 0, end = 0;
    if (!all.GetSpan(kSub, 0, begin, end))
        return data;
    size_t at = obj->Find(kGraphicsSize, begin, end);
    if (at == CDxfObject::npos)
        at = obj->Find(kGraphicsSize2010, begin, end);
    if (at == CDxfObject::npos)
        return data;
    for (size_t i = at + 1; i < end && obj->GetCode(i) == kChunk; ++i)
        if (obj->GetBinary(i, chunk))
            data += chunk;
    return data;
}

// Texts that are not in Unicode are in the drawing's code page, from
// AC1021 on too, where the file's own texts are UTF-8.
AcDbProxyGraphics AcDbProxyEntity::graphics() const
{
    const AcDbDatabase* db = database();
    CDxfCodePage codePage;
    codePage.Select(db && db->document() ? db->document()->GetCodePageName() : "", 1018);
    return AcDbProxyGraphics(graphicsData(), codePage, db && db->version() < 1015);
}

AcDbObjectId AcDbProxyEntity::layerAt(int index) const
{
    return recordAt(AcDb::kLayerTable, index);
}

AcDbObjectId AcDbProxyEntity::linetypeAt(int index) const
{
    return recordAt(AcDb::kLinetypeTable, index);
}

AcDbObjectId AcDbProxyEntity::recordAt(AcDb::TableKind kind, int index) const
{
    AcDbSymbolTable* table = nullptr;
    if (index < 0 || !database() || database()->getSymbolTable(kind, table, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    AcDbObjectId found;
    int k = 0;
    for (std::unique_ptr<AcDbSymbolTableIterator> it = table->newIterator(false); it && !it->done(); it->step())
        if (k++ == index)
        {
            found = it->objectId();
            break;
        }
    table->close();
    return found;
}

void AcDbProxyEntity::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    graphics().addExtents(extents, xform);
}
