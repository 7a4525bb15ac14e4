#pragma once
#include <string>

// Texts as a workbook file holds them. Excel counts a text in UTF-16 units,
// compares sheet names without case in every script, and reads "_xHHHH_" in
// a cell as the character numbered HHHH; XML holds neither U+FFFE nor U+FFFF
// nor a lone surrogate.
class CSheetText
{
public:
    virtual ~CSheetText() = default;

    // Length in UTF-16 units.
    static size_t Units(const std::wstring& text);
    // The text cut to at most units UTF-16 units, never inside a character.
    static std::wstring Cut(const std::wstring& text, size_t units);
    // What a cell's text is in the file, UTF-8: a character XML cannot hold
    // as U+FFFD, and an underscore that starts "_xHHHH_" escaped, so that
    // the text reads back as it was written.
    static std::string ForCell(const std::wstring& text);
    // Whether a sheet name may hold the character: no control character
    // (C0, DEL, C1), line or paragraph separator, nor what XML cannot hold.
    static bool IsNameCharacter(wchar_t c);
    // The text upper-cased in every script, for comparing names.
    static std::wstring Fold(const std::wstring& text);
};
