#pragma once
#include <acdb/AcDbText.h>

// An attribute definition of a block: tag, prompt, default value (its text
// string) and how references show the attribute.
class AcDbAttributeDefinition : public AcDbText
{
public:
    std::wstring tag() const;
    Acad::ErrorStatus setTag(const std::wstring& tag);
    std::wstring prompt() const;
    bool isInvisible() const;
    bool isConstant() const;
    int fieldLength() const;

protected:
    void newTags(NewTags& tags) const override;
    std::wstring displayString() const override { return tag(); }
    int verticalCode() const override { return 74; }
    std::string_view verticalSubclass() const override { return "AcDbAttributeDefinition"; }
    int verticalOccurrence() const override { return 0; }
};
