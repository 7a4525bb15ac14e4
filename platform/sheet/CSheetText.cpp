/*
 * Measures, cuts, escapes and case-folds the texts a workbook holds, using small file-local
 * character tests. Units and Cut count a character above U+FFFF as two UTF-16 units. ForCell turns
 * a text into the UTF-8 a cell's XML holds. IsNameCharacter and Fold serve CWorkbook's sheet-name
 * checks.
 */
#include <sheet/CSheetText.h>

#include <base/CCodePage.h>

#include <clocale>
#include <cstdint>
#include <cwctype>
#include <locale.h>

namespace
{
bool IsAstral(wchar_t c)
{
    // Only a 32-bit wchar_t can hold such a value, so with a 16-bit wchar_t this is never true and
    // every character counts as one unit.
    return static_cast<std::uint32_t>(c) > 0xFFFF && static_cast<std::uint32_t>(c) <= 0x10FFFF;
}

// Characters XML 1.0 has no place for even as a reference, besides the C0
// controls that the library escapes itself.
bool IsXmlless(wchar_t c)
{
    const std::uint32_t u = static_cast<std::uint32_t>(c);
    return (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF || u > 0x10FFFF;
}

bool IsHex(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// "_xHHHH_" starting at pos.
bool IsEscape(const std::wstring& text, size_t pos)
{
    // The length test comes first, so the reads up to pos + 6 stay inside the text.
    if (pos + 7 > text.size() || text[pos] != L'_' || (text[pos + 1] != L'x' && text[pos + 1] != L'X') ||
        text[pos + 6] != L'_')
        return false;
    for (size_t k = pos + 2; k < pos + 6; ++k)
        if (!IsHex(text[k]))
            return false;
    return true;
}
}

size_t CSheetText::Units(const std::wstring& text)
{
    size_t units = 0;
    for (wchar_t c : text)
        units += IsAstral(c) ? 2 : 1;
    return units;
}

std::wstring CSheetText::Cut(const std::wstring& text, size_t units)
{
    size_t used = 0;
    // Stops before the character whose units would pass the limit. For example, "ab" followed by
    // one astral character, cut to 3, gives used 1, 2, then 4 > 3, so the result is "ab".
    for (size_t i = 0; i < text.size(); ++i)
    {
        used += IsAstral(text[i]) ? 2 : 1;
        if (used > units)
            return text.substr(0, i);
    }
    return text;
}

std::string CSheetText::ForCell(const std::wstring& text)
{
    std::wstring safe;
    safe.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Only the starting underscore is prefixed: "_x0041_" becomes "_x005F_x0041_". Excel reads
        // that back as an underscore followed by "x0041_", not as "A".
        if (IsEscape(text, i))
            safe += L"_x005F";
        // A character XML has no place for becomes U+FFFD. Every other character, C0 controls
        // included, is passed on for the library to handle.
        safe += IsXmlless(text[i]) ? wchar_t(0xFFFD) : text[i];
    }
    return CCodePage::Utf8(safe);
}

bool CSheetText::IsNameCharacter(wchar_t c)
{
    const std::uint32_t u = static_cast<std::uint32_t>(c);
    return u >= 0x20 && !(u >= 0x7F && u <= 0x9F) && u != 0x2028 && u != 0x2029 && !IsXmlless(c);
}

std::wstring CSheetText::Fold(const std::wstring& text)
{
    // The C locale maps ASCII only; the UTF-8 one maps every script, without
    // touching the process's locale.
    const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    std::wstring folded = text;
    for (wchar_t& c : folded)
        c = utf8 ? static_cast<wchar_t>(::towupper_l(static_cast<wint_t>(c), utf8))
                 : static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    // The locale is freed only when newlocale succeeded; freeing a null handle is never attempted.
    if (utf8)
        ::freelocale(utf8);
    return folded;
}
