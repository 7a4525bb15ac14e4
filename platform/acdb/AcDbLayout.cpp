#include <acdb/AcDbLayout.h>

#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <base/CStrUtil.h>

namespace
{
const std::string_view kSub = "AcDbLayout";
}

std::wstring AcDbLayout::getLayoutName() const
{
    return getString(1, kSub);
}

int AcDbLayout::getTabOrder() const
{
    return static_cast<int>(getInt(71, kSub, 0));
}

Acad::ErrorStatus AcDbLayout::setTabOrder(int order)
{
    return order < 0 ? Acad::eInvalidInput : putInt(71, kSub, order);
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const
{
    AcDbDatabase* db = database();
    if (!db)
        return AcDbObjectId();
    AcDbStub* block = db->objectStore().StubOfHandle(fields().GetHandle(330, kSub));
    if (!block || block->GetKind() != AcDbStub::kRecord)
        block = db->LayoutBlock(stub());
    return block && !block->IsErased() ? AcDbObjectId(block) : AcDbObjectId();
}

bool AcDbLayout::isModelLayout() const
{
    AcDbObjectId block = getBlockTableRecordId();
    return !block.isNull() && block == database()->modelSpaceId();
}
