#pragma once
#include <acdb/AcDbObjectId.h>

#include <string>

// Which installed family draws a text style's font. No font file a drawing
// names is opened: shape fonts and sans typefaces are drawn with Noto Sans
// CJK SC, serif typefaces with Noto Serif CJK SC, both found by fontconfig.
class CRenderFonts
{
public:
    virtual ~CRenderFonts() = default;

    static constexpr const char* kSans = "Noto Sans CJK SC";
    static constexpr const char* kSerif = "Noto Serif CJK SC";

    // By the style's typeface, else by its font file's name.
    static const char* FamilyOf(const std::wstring& typeface, const std::wstring& fileName);
    static const char* FamilyOfStyle(AcDbObjectId style);
};
