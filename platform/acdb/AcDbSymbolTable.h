#pragma once
#include <acdb/AcDbObject.h>
#include <acdb/AcDbObjectIterator.h>

#include <memory>
#include <string>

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
