#pragma once
#include <acdb/AcDbObject.h>
#include <acdb/AcDbObjectIterator.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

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

private:
    AcDbStub* Found(const std::wstring& key) const;

    // Records as names last found them (names lowered), so opening entity
    // after entity does not walk the layers each time. An entry is checked
    // on use (still the table's, not erased), and all go when the table
    // gains or loses records or the drawing renames a record or takes a
    // journal back, so no change gives a stale answer.
    mutable std::unordered_map<std::wstring, AcDbStub*> m_byName;
    mutable size_t m_nRecordsSeen = 0;
    mutable uint64_t m_nRenamesSeen = 0;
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
