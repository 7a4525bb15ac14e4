#include <acdb/AcDbTextExtents.h>

#include <acdb/AcDbTextCode.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace
{
// Length of the special code at i ("%%d" ...), and how many characters it
// shows; 0 when there is none.
size_t PercentCode(const std::wstring& text, size_t i, size_t& shown)
{
    if (text.compare(i, 2, L"%%") != 0)
        return 0;
    const size_t length = AcDbTextCode::Length(text, i, AcDbTextCode::kText);
    const wchar_t c = length == 3 ? static_cast<wchar_t>(std::towlower(text[i + 2])) : 0;
    shown = c == L'u' || c == L'o' || c == L'k' ? 0 : 1;
    return length;
}

size_t SkipTo(const std::wstring& text, size_t i, wchar_t end)
{
    size_t at = text.find(end, i);
    return at == std::wstring::npos ? text.size() : at + 1;
}
}

size_t AcDbTextExtents::TextLength(const std::wstring& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
    {
        size_t shown = 1;
        size_t code = PercentCode(text, i, shown);
        count += shown;
        i += code ? code : 1;
    }
    return count;
}

// The characters a multiline text shows, one cell each, a paragraph per
// line end (\P, \N); a stack stands as its longer part.
std::vector<std::wstring> AcDbTextExtents::MTextParagraphs(const std::wstring& contents)
{
    std::vector<std::wstring> paragraphs(1);
    for (size_t i = 0; i < contents.size();)
    {
        std::wstring& line = paragraphs.back();
        const wchar_t c = contents[i];
        const wchar_t code = c == L'\\' && i + 1 < contents.size() ? contents[i + 1] : 0;
        size_t shown = 1;
        if (size_t length = PercentCode(contents, i, shown))
        {
            line.append(shown, L'x');
            i += length;
        }
        else if (code == L'P' || code == L'N')
        {
            paragraphs.emplace_back();
            i += 2;
        }
        else if (code == L'S')
        {
            size_t end = SkipTo(contents, i + 2, L';');
            std::wstring stack = contents.substr(i + 2, end - i - 3);
            size_t split = stack.find_first_of(L"^/#");
            size_t top = split == std::wstring::npos ? stack.size() : split;
            size_t bottom = split == std::wstring::npos ? 0 : stack.size() - split - 1;
            line.append(std::max(top, bottom), L'x');
            i = end;
        }
        else if (code != 0 && std::wcschr(L"~\\{}", code))
        {
            line += code == L'~' ? L'\u00A0' : code;   // a blank no line breaks at
            i += 2;
        }
        else
        {
            size_t length = AcDbTextCode::Length(contents, i, AcDbTextCode::kMText);
            if (!length)
                line += c;
            i += length ? length : 1;
        }
    }
    return paragraphs;
}

std::vector<std::wstring> AcDbTextExtents::WrapParagraph(std::wstring paragraph, size_t wrap)
{
    std::vector<std::wstring> lines;
    for (auto [first, end] : WrapSpans(paragraph, std::vector<double>(paragraph.size(), 1.0), static_cast<double>(wrap)))
        lines.push_back(paragraph.substr(first, end - first));
    return lines;
}

std::vector<std::pair<size_t, size_t>> AcDbTextExtents::WrapSpans(const std::wstring& text,
                                                                  const std::vector<double>& widths, double wrap)
{
    std::vector<std::pair<size_t, size_t>> lines;
    size_t first = 0;
    while (wrap > 0)
    {
        // The characters that fit, at least one (a character wider than the
        // whole width stands alone) so that every line shows something.
        double used = 0.0;
        size_t fit = first;
        while (fit < text.size() && (fit == first || used + widths[fit] <= wrap))
            used += widths[fit++];
        if (fit == text.size())
            break;
        size_t blank = text.rfind(L' ', fit);
        size_t end = blank == std::wstring::npos || blank <= first ? fit : blank;
        size_t shown = end;
        while (shown > first && text[shown - 1] == L' ')
            --shown;
        lines.emplace_back(first, shown);
        first = text.find_first_not_of(L' ', end);
        if (first == std::wstring::npos)
            first = text.size();
    }
    lines.emplace_back(first, text.size());
    return lines;
}

void AcDbTextExtents::MTextSize(const std::wstring& contents, size_t wrap, size_t& lines, size_t& longest)
{
    lines = 0;
    longest = 0;
    for (const std::wstring& paragraph : MTextParagraphs(contents))
        for (const std::wstring& line : WrapParagraph(paragraph, wrap))
        {
            longest = std::max(longest, line.size());
            ++lines;
        }
}

void AcDbTextExtents::AddBox(AcDbExtents& ext, const AcGeMatrix3d& toWorld, double x0, double y0, double x1,
                             double y1, double oblique)
{
    double shear = std::tan(oblique);
    for (auto [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x1, y1}, std::pair{x0, y1}})
    {
        AcGePoint3d p(x + y * shear, y, 0.0);
        ext.addPoint(p.transformBy(toWorld));
    }
}
