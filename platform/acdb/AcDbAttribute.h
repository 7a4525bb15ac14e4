#pragma once
#include <acdb/AcDbText.h>

#include <optional>
#include <string>

// An attribute of a block reference: a tag and its value (the text string).
class AcDbAttribute : public AcDbText
{
public:
    static const AcDbSchema& schema();

    std::wstring tag() const;
    Acad::ErrorStatus setTag(const std::wstring& tag);
    bool isInvisible() const;
    Acad::ErrorStatus setInvisible(bool invisible);
    int fieldLength() const;
    Acad::ErrorStatus setFieldLength(int length);

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;
    AcDbFieldRef verticalField() const override;

private:
    std::optional<std::wstring> m_newTag;   // a new attribute's tag, until its tags are built
};
