#pragma once
#include <acdb/AcDbObject.h>

#include <string>

// A named group of entities, as the ACAD_GROUP dictionary keeps them.
class AcDbGroup : public AcDbObject
{
public:
    std::wstring description() const;
    Acad::ErrorStatus setDescription(const std::wstring& text);
    bool isSelectable() const;
    int numEntities() const;

protected:
    void newTags(NewTags& tags) const override;
};
