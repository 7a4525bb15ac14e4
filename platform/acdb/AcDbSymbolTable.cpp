/*
 * Looks up table records by name through a lazily built index keyed by the hash of the lowered
 * name. Index() extends the index over records appended since the last call. It rebuilds
 * everything when the object store reports a revert, or when the table now has fewer children than
 * were indexed. recordRenamed moves a record between keys, and Lookup confirms each candidate by
 * owner, erased state and a case-insensitive name compare. add checks the name's validity and
 * uniqueness through Lookup before handing the record to the object store.
 */
#include <acdb/AcDbSymbolTable.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbSymbolName.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <acdb/AcDbWorkCount.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <functional>

AcDb::TableKind AcDbSymbolTable::tableKind() const
{
    // The kind is found by matching this stub against each of the database's table stubs;
    // kTableCount means none matched.
    for (int kind = 0; kind < AcDb::kTableCount; ++kind)
        if (database() && database()->tableStub(static_cast<AcDb::TableKind>(kind)) == stub())
            return static_cast<AcDb::TableKind>(kind);
    return AcDb::kTableCount;
}

size_t AcDbSymbolTable::Key(const std::wstring& name)
{
    // "Walls" and "WALLS" give the same key, so they land in the same bucket.
    return std::hash<std::wstring>()(CStrUtil::Lower(name));
}

std::wstring AcDbSymbolTable::NameOf(AcDbStub* record) const
{
    // Each name read is counted under kRecordNames.
    AcDbWorkCount::Add(AcDbWorkCount::kRecordNames);
    return static_cast<AcDbSymbolTableRecord*>(record->GetObject())->getName();
}

void AcDbSymbolTable::Index() const
{
    const std::vector<AcDbStub*>& records = stub()->Children();
    uint64_t reverts = database()->objectStore().GetRevertCount();
    // A revert or a shrunken child list leaves entries that can't be trusted, so the index is
    // started over.
    if (m_nRevertsSeen != reverts || m_nIndexed > records.size())
    {
        m_first.clear();
        m_more.clear();
        m_nIndexed = 0;
        m_nRevertsSeen = reverts;
    }
    for (; m_nIndexed < records.size(); ++m_nIndexed)
    {
        AcDbStub* record = records[m_nIndexed];
        // Only record stubs are indexed; other children of the table stub are skipped but still
        // counted in m_nIndexed.
        if (record->GetKind() == AcDbStub::kRecord)
            Insert(record, Key(NameOf(record)));
    }
}

void AcDbSymbolTable::Insert(AcDbStub* record, size_t key) const
{
    // The first record of a key stays in m_first; later ones queue in m_more in file order.
    auto [at, added] = m_first.try_emplace(key, record);
    if (!added)
        m_more[key].push_back(record);
}

void AcDbSymbolTable::Unindex(AcDbStub* record, size_t key) const
{
    auto first = m_first.find(key);
    auto more = m_more.find(key);
    if (first != m_first.end() && first->second == record)
    {
        if (more == m_more.end())
            m_first.erase(first);
        else
        {
            // When the first record of a key leaves, the next in file order takes its place, so
            // Lookup still sees file order.
            first->second = more->second.front();
            more->second.erase(more->second.begin());
        }
    }
    else if (more != m_more.end())
        std::erase(more->second, record);
    // An empty overflow list is dropped so that m_more holds only keys with more than one record.
    if (more != m_more.end() && more->second.empty())
        m_more.erase(more);
}

void AcDbSymbolTable::recordRenamed(AcDbStub* record, const std::wstring& oldName, const std::wstring& newName)
{
    // An index a journal taken back has left behind is made again anyway.
    if (m_nRevertsSeen != database()->objectStore().GetRevertCount())
        return;
    // The record sits under the key of its old name, since that is the name it was indexed by.
    const size_t key = Key(oldName);
    auto first = m_first.find(key);
    auto more = m_more.find(key);
    // A record not yet indexed is indexed by the name it has then.
    bool indexed = (first != m_first.end() && first->second == record) ||
                   (more != m_more.end() && std::ranges::find(more->second, record) != more->second.end());
    if (!indexed)
        return;
    // It goes to the back of its new key's records, whatever its place in file order.
    Unindex(record, key);
    Insert(record, Key(newName));
}

AcDbStub* AcDbSymbolTable::Lookup(const std::wstring& name, bool getErased) const
{
    // Brought up to date first, so records added since the last lookup are found.
    Index();
    const size_t key = Key(name);
    auto first = m_first.find(key);
    if (first == m_first.end())
        return nullptr;
    auto matches = [&](AcDbStub* record) {
        // A record is confirmed by owner, erased state and its actual name, because the key is
        // only a hash; a key shared by two names still answers with the right one.
        return record->GetOwner() == stub() && (getErased || !record->IsErased()) &&
               CStrUtil::EqualNoCase(NameOf(record), name);
    };
    if (matches(first->second))
        return first->second;
    auto more = m_more.find(key);
    if (more != m_more.end())
        for (AcDbStub* record : more->second)
            if (matches(record))
                return record;
    return nullptr;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const std::wstring& name, AcDbObjectId& id, bool getErased) const
{
    // Cleared first, so every failure leaves a null id.
    id = AcDbObjectId();
    if (!stub())
        return Acad::eNotInDatabase;
    AcDbStub* record = Lookup(name, getErased);
    if (!record)
        return Acad::eKeyNotFound;
    id = AcDbObjectId(record);
    return Acad::eOk;
}

bool AcDbSymbolTable::has(const std::wstring& name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    // A null stub on either side, another owner, or an erased record all give false.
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
    // A leading "*" for an anonymous name is allowed only in the block table.
    if (Acad::ErrorStatus es = AcDbSymbolName::Validate(name, tableKind() == AcDb::kBlockTable); es != Acad::eOk)
        return es;
    // has looks past erased records, so an erased record's name can be taken again.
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
    // The only failure is a table not in a database, where the other overload returns nullptr.
    return iterator ? Acad::eOk : Acad::eNotInDatabase;
}

std::unique_ptr<AcDbSymbolTableIterator> AcDbSymbolTable::newIterator(bool skipErased) const
{
    if (!stub())
        return nullptr;
    // The iterator walks the table's children in file order and is given an empty name list.
    return std::make_unique<AcDbSymbolTableIterator>(stub()->Children(), std::vector<std::wstring>(), skipErased);
}
