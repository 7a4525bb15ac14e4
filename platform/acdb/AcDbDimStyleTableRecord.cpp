/*
 * Reads a DIMSTYLE record's text height and text style through a schema of its group codes,
 * falling back to the drawing's header values when the record leaves them out.
 */
#include <acdb/AcDbDimStyleTableRecord.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>

namespace
{
constexpr std::string_view kSub = "AcDbDimStyleTableRecord";
using F = AcDbField;
using Record = AcDbSymbolTableRecord;

constexpr AcDbField kFields[] = {
    Record::NameRow(kSub),
    Record::FlagsRow(kSub),
    // R12 styles name their arrow blocks; later ones point at them.
    {kSub, "dimblk", 5, F::kText, L"", F::kRead, 0, F::kBlock},
    {kSub, "dimblk1", 6, F::kText, L"", F::kRead, 0, F::kBlock},
    {kSub, "dimblk2", 7, F::kText, L"", F::kRead, 0, F::kBlock},
    {kSub, "dimtxt", 140, F::kReal},
    {kSub, "dimtxsty", 340, F::kHandle},
};

constexpr std::string_view kTypes[] = {"DIMSTYLE"};
constexpr AcDbSchema kSchema(kFields, kTypes);
}

const AcDbSchema& AcDbDimStyleTableRecord::schema()
{
    return kSchema;
}

const AcDbSchema& AcDbDimStyleTableRecord::newSchema() const
{
    return kSchema;
}

double AcDbDimStyleTableRecord::dimtxt() const
{
    AcDbDatabase* db = database();
    // Both fallbacks end at 2.5: a record with no 140 in a drawing lacking $DIMTXT reports 2.5, as
    // does one outside any drawing.
    return getReal(kSchema.Field("dimtxt"), db ? db->getRealVar("$DIMTXT", 2.5) : 2.5);
}

double AcDbDimStyleTableRecord::dimtxtOf(AcDbObjectId styleId, const AcDbDatabase* db)
{
    // The dynamic_cast turns a null stub or a record of another kind into the fallback rather than
    // a failure.
    auto* style = styleId.stub() ? dynamic_cast<AcDbDimStyleTableRecord*>(styleId.stub()->GetObject()) : nullptr;
    return style ? style->dimtxt() : db ? db->getRealVar("$DIMTXT", 2.5) : 2.5;
}

AcDbObjectId AcDbDimStyleTableRecord::dimtxsty() const
{
    AcDbDatabase* db = database();
    if (!db)
        return AcDbObjectId();
    // A 340 handle that resolves to nothing in this drawing also falls through to the header's
    // style.
    if (AcDbStub* style = db->objectStore().StubOfHandle(fields().GetHandle(kSchema.Field("dimtxsty"))))
        return AcDbObjectId(style);
    // R12 styles have no text style of their own: the drawing's serves.
    return db->getRecordId(AcDb::kTextStyleTable, db->getStringVar("$DIMTXSTY", L"STANDARD"));
}
