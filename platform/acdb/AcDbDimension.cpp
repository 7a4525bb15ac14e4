#include <acdb/AcDbDimension.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDimStyleTableRecord.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>

#include <algorithm>

namespace
{
const std::string_view kSub = "AcDbDimension";
const int kDimtxt = 140;
const int kDimtxsty = 340;
}

std::wstring AcDbDimension::dimensionText() const { return getString(1, kSub); }
Acad::ErrorStatus AcDbDimension::setDimensionText(const std::wstring& text) { return putString(1, kSub, text); }
std::wstring AcDbDimension::dimensionStyleName() const { return getString(3, kSub, L"STANDARD"); }

AcDbObjectId AcDbDimension::dimensionStyle() const
{
    AcDbDatabase* db = database();
    return db ? db->getRecordId(AcDb::kDimStyleTable, dimensionStyleName()) : AcDbObjectId();
}

Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId styleId)
{
    if (database() && styleId.database() != database())
        return Acad::eWrongDatabase;
    auto* style = styleId.stub() ? dynamic_cast<AcDbDimStyleTableRecord*>(styleId.stub()->GetObject()) : nullptr;
    if (!style || styleId.isErased())
        return Acad::eInvalidInput;
    return putString(3, kSub, style->getName());
}

size_t AcDbDimension::overrideOf(int variable) const
{
    const CDxfObject* obj = tags();
    size_t start = obj->FindXData("ACAD");
    if (start == CDxfObject::npos || obj->FindValue(1000, "DSTYLE", start + 1, obj->GetXDataEnd(start)) == CDxfObject::npos)
        return AcDbTags::npos;
    size_t end = obj->GetXDataEnd(start);
    for (size_t i = start + 1; i + 1 < end; ++i)
        if (obj->GetCode(i) == 1070 && obj->GetInt(i) == variable)
            return i + 1;
    return AcDbTags::npos;
}

AcDbObjectId AcDbDimension::textStyle() const
{
    AcDbDatabase* db = database();
    if (!db)
        return AcDbObjectId();
    size_t i = overrideOf(kDimtxsty);
    if (i != AcDbTags::npos)
        if (AcDbStub* style = db->objectStore().StubOfHandle(tags()->GetHandle(i)))
            return AcDbObjectId(style);
    auto* style = dimensionStyle().stub() ? dynamic_cast<AcDbDimStyleTableRecord*>(dimensionStyle().stub()->GetObject())
                                          : nullptr;
    return style ? style->dimtxsty() : db->getRecordId(AcDb::kTextStyleTable, L"STANDARD");
}

double AcDbDimension::textHeight() const
{
    size_t i = overrideOf(kDimtxt);
    if (i != AcDbTags::npos)
        return tags()->GetReal(i);
    auto* style = dimensionStyle().stub() ? dynamic_cast<AcDbDimStyleTableRecord*>(dimensionStyle().stub()->GetObject())
                                          : nullptr;
    AcDbDatabase* db = database();
    return style ? style->dimtxt() : db ? db->getRealVar("$DIMTXT", 2.5) : 2.5;
}

AcDbObjectId AcDbDimension::dimBlockId() const
{
    AcDbDatabase* db = database();
    std::wstring name = getString(2, kSub);
    return db && !name.empty() ? db->getRecordId(AcDb::kBlockTable, name) : AcDbObjectId();
}

// The block holds the dimension's lines, arrows and text in world
// coordinates; a copied dimension names where it was moved (12).
void AcDbDimension::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const
{
    AcDbStub* block = dimBlockId().stub();
    if (!block)
        return;
    AcGePoint3d offset = getPoint(12, kSub);
    AcGeMatrix3d place = xform * AcGeMatrix3d::translation(AcGeVector3d(offset.x, offset.y, offset.z));
    nesting.AddBlock(extents, place, block, block, false);
}
