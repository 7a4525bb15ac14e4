/*
 * Turns a numeric style code into the index text for that style. Each writer forwards to the
 * matching CQEXString routine, so these texts follow CQEXString's rules. GetIndexString checks the
 * code against StyleFirst and StyleLast, then calls row style - StyleFirst of kStyleWriters, so
 * the table order must match the codes.
 */
#include <text/CMOTGetIndexString.h>

#include <text/CQEXString.h>

namespace
{
using StyleWriter = std::wstring (*)(CMOTGetIndexString& writer, int index, int width);

// Row k is style code k + 1.
const StyleWriter kStyleWriters[] = {
    [](CMOTGetIndexString& w, int i, int width) { return w.GetNumber(i, width); },
    [](CMOTGetIndexString& w, int i, int) { return w.GetRomanNum(i, 1); },
    [](CMOTGetIndexString& w, int i, int) { return w.GetRomanNum(i, 0); },
    [](CMOTGetIndexString& w, int i, int) { return w.GetChineseNumber(i, 1); },
    [](CMOTGetIndexString& w, int i, int) { return w.GetChineseNumber(i, 0); },
    [](CMOTGetIndexString& w, int i, int) { return w.GetUpperAlpha(i); },
    [](CMOTGetIndexString& w, int i, int) { return w.GetLowerAlpha(i); },
};
}

std::wstring CMOTGetIndexString::GetAlpha(int index, int upper)
{
    return CQEXString::GetAlpha(index, upper);
}

std::wstring CMOTGetIndexString::GetUpperAlpha(int index)
{
    return GetAlpha(index, 1);
}

std::wstring CMOTGetIndexString::GetLowerAlpha(int index)
{
    return GetAlpha(index, 0);
}

std::wstring CMOTGetIndexString::GetNumber(int index, int width)
{
    return CQEXString::GetNumber(index, width);
}

std::wstring CMOTGetIndexString::GetRomanNum(int index, int upper)
{
    return CQEXString::GetRomanNum(index, upper);
}

std::wstring CMOTGetIndexString::GetChineseNumber(int index, int capital)
{
    return CQEXString::GetChineseNumber(index, capital);
}

std::wstring CMOTGetIndexString::GetDefineString(int index, const std::wstring& list)
{
    return CQEXString::GetDefineString(index, list);
}

BOOL CMOTGetIndexString::GetIndexString(int style, int index, int width, std::wstring& text)
{
    // Codes 0 or 8 fail here, so the table is never read outside its seven rows.
    if (style < StyleFirst || style > StyleLast)
        return FALSE;
    // Style 3 with index 4 takes row 2 and calls GetRomanNum(4, 0). Only row 0, the padded number,
    // uses width; the other rows ignore it.
    text = kStyleWriters[style - StyleFirst](*this, index, width);
    return TRUE;
}
