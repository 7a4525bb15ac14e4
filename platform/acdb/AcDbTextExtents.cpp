#include <acdb/AcDbTextExtents.h>

#include <acdb/AcDbTextCode.h>

#include <algorithm>
#include <cmath>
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
