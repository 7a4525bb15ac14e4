#include <acdb/AcDbSymbolTable.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolName.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <base/CStrUtil.h>

AcDb::TableKind AcDbSymbolTable::tableKind() const
{
    for (int kind = 0; kind < AcDb::kTableCount; ++kind)
        if (database() && database()->tableStub(static_cast<AcDb::TableKind>(kind)) == stub())
            return static_cast<AcDb::TableKind>(kind);
    return AcDb::kTableCount;
}

AcDbStub* AcDbSymbolTable::Found(const std::wstring& key) const
{
    uint64_t renames = database()->objectStore().GetRenameCount();
    if (m_nRecordsSeen != stub()->Children().size() || m_nRenamesSeen != renames)
    {
        m_byName.clear();
        m_nRecordsSeen = stub()->Children().size();
        m_nRenamesSeen = renames;
        return nullptr;
    }
    auto it = m_byName.find(key);
    if (it == m_byName.end())
        return nullptr;
    if (it->second->GetOwner() == stub() && !it->second->IsErased())
        return it->second;
    m_byName.erase(it);
    return nullptr;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const std::wstring& name, AcDbObjectId& id, bool getErased) const
{
    id = AcDbObjectId();
    if (!stub())
        return Acad::eNotInDatabase;
    std::wstring key = getErased ? std::wstring() : CStrUtil::Lower(name);
    if (!getErased)
        if (AcDbStub* rec = Found(key))
        {
            id = AcDbObjectId(rec);
            return Acad::eOk;
        }
    for (AcDbStub* rec : stub()->Children())
    {
        if (rec->IsErased() && !getErased)
            continue;
        auto* record = static_cast<AcDbSymbolTableRecord*>(rec->GetObject());
        if (CStrUtil::EqualNoCase(record->getName(), name))
        {
            if (!getErased && !rec->IsErased())
                m_byName[key] = rec;
            id = AcDbObjectId(rec);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

bool AcDbSymbolTable::has(const std::wstring& name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    return stub() && id.stub() && id.stub()->GetOwner() == stub() && !id.isErased();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record)
{
    id = AcDbObjectId();
    if (!record)
        return Acad::eInvalidInput;
    if (!stub())
        return Acad::eNotInDatabase;
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (!record->isNewObject())
        return Acad::eAlreadyInDb;
    std::wstring name = record->getName();
    if (Acad::ErrorStatus es = AcDbSymbolName::Validate(name, tableKind() == AcDb::kBlockTable); es != Acad::eOk)
        return es;
    if (has(name))
        return Acad::eDuplicateRecordName;
    return database()->objectStore().AddRecord(stub(), record, id);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record)
{
    AcDbObjectId id;
    return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool skipErased) const
{
    iterator = newIterator(skipErased).release();
    return iterator ? Acad::eOk : Acad::eNotInDatabase;
}

std::unique_ptr<AcDbSymbolTableIterator> AcDbSymbolTable::newIterator(bool skipErased) const
{
    if (!stub())
        return nullptr;
    return std::make_unique<AcDbSymbolTableIterator>(stub()->Children(), std::vector<std::wstring>(), skipErased);
}
