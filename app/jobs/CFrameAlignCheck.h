#pragma once
#include <base/BaseTypes.h>

#include <string>

class CJobPrompter;

// Before a sheet-information run: whether the alignment point the text
// will be given lies in the information region, and, when it does not,
// whether the user wants to run all the same.
class CFrameAlignCheck
{
public:
    struct Values
    {
        std::wstring XS, YS, XE, YE, AX, AY, HasInfo;
        int TextType = 0;
        int Align = 10;
    };

    explicit CFrameAlignCheck(const Values& values) : m_values(values) {}
    virtual ~CFrameAlignCheck() = default;

    // TRUE when a coordinate the run sets lies outside the region.
    BOOL IsOutside() const;
    // TRUE to run: the point is inside, or the user answered Yes. Without a
    // prompter nobody can answer, and the run goes on.
    BOOL Confirm(CJobPrompter* prompter) const;

private:
    // Whether the mode sets the coordinate of mask flag index.
    BOOL Sets(size_t index) const;
    static BOOL Between(const std::wstring& value, const std::wstring& start, const std::wstring& end);

    Values m_values;
};
