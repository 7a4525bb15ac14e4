/*
 * Parses A1 addresses, builds ranges from two corners, and records merged rectangles for one
 * sheet. Range goes through ParseAddress for each corner, caps the cell count, and hands
 * CSheetRange a rectangle ordered top-left to bottom-right. AddMerge only accepts an area that
 * overlaps no earlier merge.
 */
#include <sheet/CWorksheet.h>

#include <sheet/CSheetRange.h>

#include <algorithm>
#include <cstdlib>

bool CWorksheet::Area::Overlaps(const Area& other) const
{
    // Bounds are inclusive: A1:B2 and B2:C3 overlap, sharing B2.
    return firstRow <= other.lastRow && other.firstRow <= lastRow && firstColumn <= other.lastColumn &&
           other.firstColumn <= lastColumn;
}

bool CWorksheet::Area::Contains(int row, int column) const
{
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
}

CSheetRange CWorksheet::Range(const std::wstring& first, const std::wstring& last)
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!ParseAddress(first, r1, c1) || !ParseAddress(last, r2, c2))
        return CSheetRange();
    // 1LL widens the product before it could overflow int. For example, A1 to D3 gives 3 × 4 = 12
    // cells.
    const long long cells = (std::abs(r2 - r1) + 1LL) * (std::abs(c2 - c1) + 1LL);
    if (cells > kMaxRangeCells)
        return CSheetRange();
    return CSheetRange(this, {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)});
}

bool CWorksheet::ParseAddress(const std::wstring& address, int& row, int& column)
{
    size_t k = 0;
    long long c = 0, r = 0;
    // Reads at most three letters, lower case taken as upper, in base 26 with A = 1. "AB" gives 1
    // × 26 + 2 = 28.
    for (; k < address.size() && k < 3; ++k)
    {
        wchar_t ch = address[k];
        if (ch >= L'a' && ch <= L'z')
            ch = static_cast<wchar_t>(ch - L'a' + L'A');
        if (ch < L'A' || ch > L'Z')
            break;
        c = c * 26 + (ch - L'A' + 1);
    }
    const size_t digits = k;
    // At most eight digits are read. A ninth character leaves k short of the size, so the test
    // below refuses it.
    for (; k < address.size() && k - digits < 8; ++k)
    {
        if (address[k] < L'0' || address[k] > L'9')
            return false;
        r = r * 10 + (address[k] - L'0');
    }
    // Refused: no letters, no digits, trailing characters, a column past 256, or a row of 0 or
    // past the sheet.
    if (digits == 0 || k == digits || k != address.size() || c > kMaxColumns || r < 1 || r > kMaxRows)
        return false;
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return true;
}

bool CWorksheet::AddMerge(const Area& area)
{
    // A linear scan; merges are few per sheet.
    for (const Area& merged : m_merges)
        if (merged.Overlaps(area))
            return false;
    m_merges.push_back(area);
    return true;
}
