#pragma once
#include <acdb/AcDbText.h>

// An attribute definition of a block: tag, prompt, default value (its text
// string) and how references show the attribute.
class AcDbAttributeDefinition : public AcDbText
{
public:
    static const AcDbSchema& schema();

    std::wstring tag() const;
    Acad::ErrorStatus setTag(const std::wstring& tag);
    std::wstring prompt() const;
    bool isInvisible() const;
    bool isConstant() const;
    int fieldLength() const;

protected:
    void newTags(NewTags& tags) const override;
    std::wstring displayString() const override { return tag(); }
    AcDbFieldRef verticalField() const override;
};
