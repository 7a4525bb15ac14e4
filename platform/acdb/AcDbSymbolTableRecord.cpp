/*
 * Gives every symbol table record its name and flags through schemas, choosing the schema by the
 * record's DXF type. newSchema names the type a new record is built as, and newRecordTags writes
 * that type, the shared subclass marker and the schema's new rows. recordSchema matches the
 * record's type against a short list of schemas and otherwise falls back to one that holds only
 * handles, name and flags. Name reads and writes go through nameField into the chosen schema's
 * name row. setName checks write access and the name rules, refuses a name another record of the
 * owning table already holds, writes the name and then passes the old and new names to the
 * database's object store.
 */
#include <acdb/AcDbSymbolTableRecord.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolName.h>
#include <acdb/AcDbSymbolTable.h>
#include <acdb/AcDbViewTableRecord.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>

namespace
{
using F = AcDbField;
using Record = AcDbSymbolTableRecord;

// The record types without a class of their own.
constexpr std::string_view kUcs = "AcDbUCSTableRecord";
constexpr std::string_view kRegApp = "AcDbRegAppTableRecord";
// UCS and APPID records carry only a name and flags, each behind a subclass marker spelled like
// the type's class.
constexpr AcDbField kUcsFields[] = {Record::NameRow(kUcs), Record::FlagsRow(kUcs)};
constexpr AcDbField kRegAppFields[] = {Record::NameRow(kRegApp), Record::FlagsRow(kRegApp)};
constexpr std::string_view kUcsTypes[] = {"UCS"};
constexpr std::string_view kRegAppTypes[] = {"APPID"};
// A schema's first type is what recordSchema compares with the record's DXF name, so a "UCS"
// record picks kUcsSchema and an "APPID" record picks kRegAppSchema.
constexpr AcDbSchema kUcsSchema(kUcsFields, kUcsTypes);
constexpr AcDbSchema kRegAppSchema(kRegAppFields, kRegAppTypes);

// A record of a type no table has keeps its name and flags, if anywhere,
// before its markers, after its handles.
constexpr AcDbField kAnyFields[] = {
    {"", "handle", CDxfGroupType::kHandle, F::kHandle},
    {"", "styleHandle", CDxfGroupType::kStyleHandle, F::kHandle},
    {"", "owner", CDxfGroupType::kOwner, F::kHandle},
    Record::NameRow(""),
    Record::FlagsRow(""),
};
// Built with fields only, this schema is not in recordSchema's list and is returned only when no
// listed schema matches the record's type.
constexpr AcDbSchema kAnySchema(kAnyFields);
}

const AcDbSchema& AcDbSymbolTableRecord::newSchema() const
{
    // The base class builds APPID records; a subclass that overrides this names its own type, and
    // that type then also leads recordSchema's search.
    return kRegAppSchema;
}

const AcDbSchema& AcDbSymbolTableRecord::recordSchema() const
{
    std::string_view type = dxfName();
    // The record's own newSchema is tried first, so a subclass's schema wins over the view and
    // built-in ones; the first schema whose first type equals the DXF name is returned.
    for (const AcDbSchema* schema : {&newSchema(), &AcDbViewTableRecord::schema(), &kUcsSchema, &kRegAppSchema})
        if (schema->Types().front() == type)
            return *schema;
    return kAnySchema;
}

AcDbFieldRef AcDbSymbolTableRecord::nameField() const
{
    const AcDbSchema& schema = recordSchema();
    // The name row is dereferenced without a check, so any schema recordSchema can return must
    // have a "name" row.
    return AcDbFieldRef(&schema, *schema.Row("name"));
}

void AcDbSymbolTableRecord::newTags(NewTags& tags) const
{
    newRecordTags(tags, {});
}

void AcDbSymbolTableRecord::newRecordTags(NewTags& tags, std::initializer_list<AcDbSchema::Given> given) const
{
    const AcDbSchema& schema = newSchema();
    std::string_view type = schema.Types().front();
    // Group 0 takes the schema's first type, e.g. "APPID" for the base class; AddNew then appends
    // the schema's new rows, using the caller's given values.
    tags.emplace_back(0, std::wstring(type.begin(), type.end()));
    tags.emplace_back(CDxfGroupType::kSubclass, L"AcDbSymbolTableRecord");
    schema.AddNew(tags, given);
}

std::wstring AcDbSymbolTableRecord::getName() const
{
    return getString(nameField());
}

bool AcDbSymbolTableRecord::isDependent() const
{
    // Any '|' in the name counts, wherever it stands.
    return getName().find(L'|') != std::wstring::npos;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const std::wstring& name)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Block records are validated under the block rules, whichever of the two type spellings the
    // record carries.
    bool block = dxfName() == "BLOCK_RECORD" || dxfName() == "BLOCK";
    if (Acad::ErrorStatus es = AcDbSymbolName::Validate(name, block); es != Acad::eOk)
        return es;
    // Read before the write, because the object store's Rename needs the name the record had.
    std::wstring old = getName();
    // A record without a stub has no owning table, so there is no duplicate check and no store
    // entry to rename.
    if (!stub())
        return putString(nameField(), name);
    AcDbStub* table = stub()->GetOwner();
    AcDbObjectId other;
    // Finding this same record under the new name is no clash, so renaming a record to its current
    // name succeeds.
    if (table && table->GetObject() &&
        static_cast<AcDbSymbolTable*>(table->GetObject())->getAt(name, other) == Acad::eOk &&
        other != objectId())
        return Acad::eDuplicateRecordName;
    if (Acad::ErrorStatus es = putString(nameField(), name); es != Acad::eOk)
        return es;
    // Reached only after the name was written, so a failed write leaves the store as it was.
    database()->objectStore().Rename(stub(), old, name);
    return Acad::eOk;
}
