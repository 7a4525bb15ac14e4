#pragma once
#include <acdb/AcDbObject.h>

#include <initializer_list>
#include <string>
#include <string_view>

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

    // The rows every record's table starts with: its name and flags, which
    // sit in the record's own subclass ("AcDbLayerTableRecord").
    static constexpr AcDbField NameRow(std::string_view subclass)
    {
        return {subclass, "name", 2, AcDbField::kText, {}, AcDbField::kNew};
    }
    static constexpr AcDbField FlagsRow(std::string_view subclass)
    {
        return {subclass, "flags", 70, AcDbField::kInt, 0, AcDbField::kNew};
    }

protected:
    void newTags(NewTags& tags) const override;
    // A new record's tags, with the values the class gives.
    void newRecordTags(NewTags& tags, std::initializer_list<AcDbSchema::Given> given) const;
    // The schema of a new record of this class, whose type it names
    // ("LAYER").
    virtual const AcDbSchema& newSchema() const;
    // The schema of the record's own subclass, which its type decides.
    virtual const AcDbSchema& recordSchema() const;
    AcDbFieldRef nameField() const;
};
