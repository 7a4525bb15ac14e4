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

std::vector<std::wstring> AcDbTextExtents::WrapParagraph(std::wstring rest, size_t wrap)
{
    std::vector<std::wstring> lines;
    while (wrap > 0 && rest.size() > wrap)
    {
        size_t blank = rest.rfind(L' ', wrap);
        size_t end = blank == std::wstring::npos || blank == 0 ? wrap : blank;
        size_t next = rest.find_first_not_of(L' ', end);
        std::wstring& line = lines.emplace_back(rest.substr(0, end));
        line.erase(line.find_last_not_of(L' ') + 1);
        rest.erase(0, next == std::wstring::npos ? rest.size() : next);
    }
    lines.push_back(std::move(rest));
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
