#pragma once
#include <base/BaseTypes.h>

#include <string>

// The index texts for the text templates, by the same rules as CQEXString.
// Index style codes: 1 padded number, 2 upper and 3 lower Roman numerals,
// 4 capital and 5 common Chinese numerals, 6 upper and 7 lower letters.
class CMOTGetIndexString
{
public:
    enum
    {
        StyleFirst = 1,
        StyleLast = 7
    };

    CMOTGetIndexString() = default;
    virtual ~CMOTGetIndexString() = default;

    std::wstring GetAlpha(int index, int upper);
    std::wstring GetUpperAlpha(int index);
    std::wstring GetLowerAlpha(int index);
    std::wstring GetNumber(int index, int width);
    std::wstring GetRomanNum(int index, int upper);
    std::wstring GetChineseNumber(int index, int capital);
    std::wstring GetDefineString(int index, const std::wstring& list);

    // The index text of a style code (width serves style 1 only). FALSE for
    // a code outside 1 to 7, leaving text as it was.
    BOOL GetIndexString(int style, int index, int width, std::wstring& text);
};
