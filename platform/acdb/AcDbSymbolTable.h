#pragma once
#include <acdb/AcDbObject.h>
#include <acdb/AcDbObjectIterator.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbSymbolTableRecord;

// One of the nine symbol tables. Names are looked up without regard to case
// (ASCII letters), records come in the table's order, and a new record must
// have a valid name that no other record of the table has.
class AcDbSymbolTable : public AcDbObject
{
public:
    AcDb::TableKind tableKind() const;

    Acad::ErrorStatus getAt(const std::wstring& name, AcDbObjectId& id, bool getErased = false) const;
    bool has(const std::wstring& name) const;
    bool has(AcDbObjectId id) const;

    // The table must be open for writing; the record becomes the table's and
    // is open for writing until closed.
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record);

    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool skipErased = true) const;
    std::unique_ptr<AcDbSymbolTableIterator> newIterator(bool skipErased = true) const;

    // The store's word that a record of this table now has another name.
    void recordRenamed(AcDbStub* record, const std::wstring& oldName, const std::wstring& newName);

private:
    static size_t Key(const std::wstring& name);
    std::wstring NameOf(AcDbStub* record) const;
    // The index brought up to the table: records added since are indexed,
    // all again after a journal taken back.
    void Index() const;
    void Insert(AcDbStub* record, size_t key) const;
    void Unindex(AcDbStub* record, size_t key) const;
    // The first record in file order named name; an erased one only when
    // getErased.
    AcDbStub* Lookup(const std::wstring& name, bool getErased) const;

    // Every record by the hash of its lowered name, so a lookup reads one
    // name (two when names collide), however many records the table has:
    // the first record of a hash, and the later ones in file order. Erased
    // records stay, for lookups that want them; a candidate's name is read
    // and compared on every lookup, so a collision never answers wrong.
    mutable std::unordered_map<size_t, AcDbStub*> m_first;
    mutable std::unordered_map<size_t, std::vector<AcDbStub*>> m_more;
    mutable size_t m_nIndexed = 0;
    mutable uint64_t m_nRevertsSeen = 0;
};

// AutoCAD's names for the tables, which are all the same class here.
using AcDbBlockTable = AcDbSymbolTable;
using AcDbLayerTable = AcDbSymbolTable;
using AcDbTextStyleTable = AcDbSymbolTable;
using AcDbLinetypeTable = AcDbSymbolTable;
using AcDbDimStyleTable = AcDbSymbolTable;
using AcDbRegAppTable = AcDbSymbolTable;
using AcDbViewTable = AcDbSymbolTable;
using AcDbUCSTable = AcDbSymbolTable;
using AcDbViewportTable = AcDbSymbolTable;
