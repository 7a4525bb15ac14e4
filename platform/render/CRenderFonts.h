#pragma once
#include <acdb/AcDbObjectId.h>

#include <string>

// Which installed family draws a text style's font. No font file a drawing
// names is opened: shape fonts and sans typefaces are drawn with Noto Sans
// CJK SC, serif typefaces with Noto Serif CJK SC, both found by fontconfig;
// a character they lack with DejaVu Sans or Serif, else with what
// fontconfig offers for it.
class CRenderFonts
{
public:
    virtual ~CRenderFonts() = default;

    static constexpr const char* kSans = "Noto Sans CJK SC";
    static constexpr const char* kSerif = "Noto Serif CJK SC";
    static constexpr const char* kSansFallback = "DejaVu Sans";
    static constexpr const char* kSerifFallback = "DejaVu Serif";

    // By the style's typeface, else by its font file's name
    // (AcDbTextMetrics, which measures in the same faces).
    static const char* FamilyOf(const std::wstring& typeface, const std::wstring& fileName);
    static const char* FamilyOfStyle(AcDbObjectId style);
    // The family drawing what family lacks.
    static const char* FallbackOf(const char* family);
    // The family fontconfig offers for c, sans or serif as family is;
    // empty when it has none.
    static std::string FamilyHaving(wchar_t c, const char* family);
};
