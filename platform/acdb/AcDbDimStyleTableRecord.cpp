#include <acdb/AcDbDimStyleTableRecord.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>

namespace
{
const std::string_view kSub = "AcDbDimStyleTableRecord";
}

double AcDbDimStyleTableRecord::dimtxt() const
{
    AcDbDatabase* db = database();
    return getReal(140, kSub, db ? db->getRealVar("$DIMTXT", 2.5) : 2.5);
}

AcDbObjectId AcDbDimStyleTableRecord::dimtxsty() const
{
    AcDbDatabase* db = database();
    if (!db)
        return AcDbObjectId();
    if (AcDbStub* style = db->objectStore().StubOfHandle(fields().GetHandle(340, kSub)))
        return AcDbObjectId(style);
    // R12 styles have no text style of their own: the drawing's serves.
    return db->getRecordId(AcDb::kTextStyleTable, db->getStringVar("$DIMTXSTY", L"STANDARD"));
}
