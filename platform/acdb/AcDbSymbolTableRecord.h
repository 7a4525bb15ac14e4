#pragma once
#include <acdb/AcDbObject.h>

#include <string>

// A record of one of the nine symbol tables. Its name follows AutoCAD's name
// rules; renaming it carries the new name into everything that refers to the
// record by name (entities on a layer, references of a block ...), since the
// drawing stores those references as names.
class AcDbSymbolTableRecord : public AcDbObject
{
public:
    std::wstring getName() const;
    Acad::ErrorStatus setName(const std::wstring& name);
    // A record that came with an external reference ("XREF|NAME").
    bool isDependent() const;

protected:
    void newTags(NewTags& tags) const override;
    // The record's own subclass ("AcDbLayerTableRecord").
    std::string_view recordSubclass() const;
    // The DXF type of a new record of this class ("LAYER").
    virtual const wchar_t* newType() const;
};
