#include <acdb/AcDbSymbolTableRecord.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolName.h>
#include <acdb/AcDbSymbolTable.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>

#include <array>

namespace
{
struct RecordSubclass
{
    std::string_view type;
    std::string_view subclass;
};

const std::array kSubclasses = {
    RecordSubclass{"VPORT", "AcDbViewportTableRecord"},   RecordSubclass{"LTYPE", "AcDbLinetypeTableRecord"},
    RecordSubclass{"LAYER", "AcDbLayerTableRecord"},      RecordSubclass{"STYLE", "AcDbTextStyleTableRecord"},
    RecordSubclass{"VIEW", "AcDbViewTableRecord"},        RecordSubclass{"UCS", "AcDbUCSTableRecord"},
    RecordSubclass{"APPID", "AcDbRegAppTableRecord"},     RecordSubclass{"DIMSTYLE", "AcDbDimStyleTableRecord"},
    RecordSubclass{"BLOCK_RECORD", "AcDbBlockTableRecord"}, RecordSubclass{"BLOCK", "AcDbBlockBegin"},
};
}

std::string_view AcDbSymbolTableRecord::recordSubclass() const
{
    std::string_view type = dxfName();
    for (const RecordSubclass& entry : kSubclasses)
        if (entry.type == type)
            return entry.subclass;
    return {};
}

const wchar_t* AcDbSymbolTableRecord::newType() const
{
    return L"APPID";
}

void AcDbSymbolTableRecord::newTags(NewTags& tags) const
{
    std::wstring type = newType();
    tags.emplace_back(0, type);
    tags.emplace_back(CDxfGroupType::kSubclass, L"AcDbSymbolTableRecord");
    for (const RecordSubclass& entry : kSubclasses)
        if (std::wstring(entry.type.begin(), entry.type.end()) == type)
            tags.emplace_back(CDxfGroupType::kSubclass, std::wstring(entry.subclass.begin(), entry.subclass.end()));
    tags.emplace_back(2, L"");
    tags.emplace_back(70, L"0");
}

std::wstring AcDbSymbolTableRecord::getName() const
{
    return getString(2, recordSubclass());
}

bool AcDbSymbolTableRecord::isDependent() const
{
    return getName().find(L'|') != std::wstring::npos;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const std::wstring& name)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    bool block = dxfName() == "BLOCK_RECORD" || dxfName() == "BLOCK";
    if (Acad::ErrorStatus es = AcDbSymbolName::Validate(name, block); es != Acad::eOk)
        return es;
    std::wstring old = getName();
    if (!stub())
        return putString(2, recordSubclass(), name);
    AcDbStub* table = stub()->GetOwner();
    AcDbObjectId other;
    if (table && table->GetObject() &&
        static_cast<AcDbSymbolTable*>(table->GetObject())->getAt(name, other) == Acad::eOk &&
        other != objectId())
        return Acad::eDuplicateRecordName;
    if (Acad::ErrorStatus es = putString(2, recordSubclass(), name); es != Acad::eOk)
        return es;
    database()->objectStore().Rename(stub(), old, name);
    return Acad::eOk;
}
