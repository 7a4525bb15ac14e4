/*
 * Reads a layout's name, tab order and block from its AcDbLayout fields, and resolves the block to
 * an object id in its database.
 */
#include <acdb/AcDbLayout.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbSchema.h>
#include <acdb/AcDbStub.h>
#include <base/CStrUtil.h>

namespace
{
constexpr std::string_view kSub = "AcDbLayout";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "name", 1, F::kText},
    {kSub, "flags", 70, F::kInt},
    {kSub, "tabOrder", 71, F::kInt},
    {kSub, "limitsMin", 10, F::kPoint2d},
    {kSub, "limitsMax", 11, F::kPoint2d},
    {kSub, "insertionBase", 12, F::kPoint},
    {kSub, "extentsMin", 14, F::kPoint},
    {kSub, "extentsMax", 15, F::kPoint},
    {kSub, "elevation", 146, F::kReal},
    {kSub, "ucsOrigin", 13, F::kPoint},
    {kSub, "ucsXAxis", 16, F::kPoint},
    {kSub, "ucsYAxis", 17, F::kPoint},
    {kSub, "ucsType", 76, F::kInt},
    {kSub, "block", 330, F::kHandle},
    {kSub, "viewport", 331, F::kHandle},
    {kSub, "ucs", 345, F::kHandle},
    {kSub, "baseUcs", 346, F::kHandle},
};

constexpr AcDbSchema kSchema(kFields);
}

// constinit makes these references constant-initialized, so they are ready before any dynamic
// initialization that reads them.
constinit const AcDbFieldRef AcDbLayout::kNameField = kSchema.Field("name");
constinit const AcDbFieldRef AcDbLayout::kBlockField = kSchema.Field("block");

std::wstring AcDbLayout::getLayoutName() const
{
    return getString(kSchema.Field("name"));
}

int AcDbLayout::getTabOrder() const
{
    return static_cast<int>(getInt(kSchema.Field("tabOrder")));
}

Acad::ErrorStatus AcDbLayout::setTabOrder(int order)
{
    // Negative orders are refused, which leaves -1 free for the layout manager's model-space key.
    return order < 0 ? Acad::eInvalidInput : putInt(kSchema.Field("tabOrder"), order);
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const
{
    AcDbDatabase* db = database();
    if (!db)
        return AcDbObjectId();
    // The block handle is tried first. When it names no stub, or a stub that is not a record, the
    // database's own pairing of layout and block is used instead.
    AcDbStub* block = db->objectStore().StubOfHandle(fields().GetHandle(kSchema.Field("block")));
    if (!block || block->GetKind() != AcDbStub::kRecord)
        block = db->LayoutBlock(stub());
    // An erased block gives a null id, as does a layout without a database.
    return block && !block->IsErased() ? AcDbObjectId(block) : AcDbObjectId();
}

bool AcDbLayout::isModelLayout() const
{
    AcDbObjectId block = getBlockTableRecordId();
    // The null id is tested first: a layout without a database returns it, and database() is used
    // only after that test.
    return !block.isNull() && block == database()->modelSpaceId();
}
