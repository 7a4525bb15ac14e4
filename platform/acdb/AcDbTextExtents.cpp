/*
 * Counts the characters a single-line text shows, finding %% codes with AcDbTextCode, and adds a
 * text's box, slanted by its oblique angle, to extents in world space.
 */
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
    // A three-digit code has no letter, so c stays 0 and it counts as one character.
    shown = c == L'u' || c == L'o' || c == L'k' ? 0 : 1;
    return length;
}
}

size_t AcDbTextExtents::TextLength(const std::wstring& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
    {
        // Stays 1 when PercentCode finds no %% at i, so the character counts; e.g. "%%uAB%%d"
        // counts 3.
        size_t shown = 1;
        size_t code = PercentCode(text, i, shown);
        count += shown;
        i += code ? code : 1;
    }
    return count;
}

void AcDbTextExtents::AddBox(AcDbExtents& ext, const AcGeMatrix3d& toWorld, double x0, double y0, double x1,
                             double y1, double oblique)
{
    double shear = std::tan(oblique);
    for (auto [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x1, y1}, std::pair{x0, y1}})
    {
        // The oblique angle shears x by y times its tangent, so the baseline stays put and the top
        // slides sideways.
        AcGePoint3d p(x + y * shear, y, 0.0);
        ext.addPoint(p.transformBy(toWorld));
    }
}
