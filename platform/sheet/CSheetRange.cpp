/*
 * Edits a rectangular area of a CWorksheet, writing cell values, orientation, alignment, borders,
 * row heights, column widths and merges. Each setter first checks IsValid and its argument's range
 * and returns false without changing anything when either fails. Borders go through ForEachEdge,
 * which turns a border index into cell edges, writing an inner line on both cells it separates.
 * Values skip the cells a merge hides, so text lands on each merge's top-left cell.
 */
#include <sheet/CSheetRange.h>

namespace
{
const int kThin = 2;
const int kLineContinuous = 1;
const int kLineNone = -4142;

bool IsWeight(int weight)
{
    // Only these four weights are accepted; SetBorderWeight refuses any other.
    return weight == 1 || weight == 2 || weight == -4138 || weight == 4;
}

// Cells of the area and the edge a border index reaches on them: the
// outer edges on their side, the inner lines on both cells they part.
struct EdgeCell
{
    int row, column, edge;
};

template <class F>
bool ForEachEdge(const CWorksheet::Area& a, int index, F f)
{
    // Index 7 is the left edge, 8 the top, 9 the bottom, 10 the right, 11 the inner vertical lines
    // and 12 the inner horizontal ones. Any other index visits nothing and returns false, so the
    // caller can report failure.
    switch (index)
    {
    case 7:
    case 10:
        for (int r = a.firstRow; r <= a.lastRow; ++r)
            f(EdgeCell{r, index == 7 ? a.firstColumn : a.lastColumn, index == 7 ? CWorksheet::kLeft : CWorksheet::kRight});
        return true;
    case 8:
    case 9:
        for (int c = a.firstColumn; c <= a.lastColumn; ++c)
            f(EdgeCell{index == 8 ? a.firstRow : a.lastRow, c, index == 8 ? CWorksheet::kTop : CWorksheet::kBottom});
        return true;
    case 11:
        for (int r = a.firstRow; r <= a.lastRow; ++r)
            for (int c = a.firstColumn; c < a.lastColumn; ++c)
            {
                f(EdgeCell{r, c, CWorksheet::kRight});
                f(EdgeCell{r, c + 1, CWorksheet::kLeft});
            }
        return true;
    case 12:
        for (int r = a.firstRow; r < a.lastRow; ++r)
            for (int c = a.firstColumn; c <= a.lastColumn; ++c)
            {
                f(EdgeCell{r, c, CWorksheet::kBottom});
                f(EdgeCell{r + 1, c, CWorksheet::kTop});
            }
        return true;
    default:
        return false;
    }
}
}

template <class F>
void CSheetRange::ForEachCell(F f)
{
    // Visits every cell of the area, including those a merge hides.
    for (int r = m_area.firstRow; r <= m_area.lastRow; ++r)
        for (int c = m_area.firstColumn; c <= m_area.lastColumn; ++c)
            f(m_pSheet->At(r, c));
}

bool CSheetRange::Merge(bool across)
{
    // Merging row by row is refused; otherwise the result is whatever AddMerge reports.
    return IsValid() && !across && m_pSheet->AddMerge(m_area);
}

bool CSheetRange::IsHiddenByMerge(int row, int column) const
{
    for (const CWorksheet::Area& merged : m_pSheet->GetMerges())
        if (merged.Contains(row, column))
            return row != merged.firstRow || column != merged.firstColumn;
    return false;
}

bool CSheetRange::SetValue(const std::wstring& text)
{
    if (!IsValid())
        return false;
    for (int r = m_area.firstRow; r <= m_area.lastRow; ++r)
        for (int c = m_area.firstColumn; c <= m_area.lastColumn; ++c)
            if (!IsHiddenByMerge(r, c))
            {
                CWorksheet::Cell& cell = m_pSheet->At(r, c);
                cell.value = text;
                cell.hasValue = true;
            }
    return true;
}

bool CSheetRange::SetOrientation(int degrees)
{
    // Both -90 and 90 are accepted.
    if (!IsValid() || degrees < -90 || degrees > 90)
        return false;
    ForEachCell([degrees](CWorksheet::Cell& cell) { cell.orientation = degrees; });
    return true;
}

bool CSheetRange::SetHorizontalAlignment(int alignment)
{
    // Only alignments 2 and 3 are taken; anything else returns false.
    if (!IsValid() || (alignment != 2 && alignment != 3))
        return false;
    ForEachCell([alignment](CWorksheet::Cell& cell) { cell.alignment = alignment; });
    return true;
}

// A continuous line keeps a weight set before and is thin otherwise.
bool CSheetRange::SetBorderLineStyle(int index, int lineStyle)
{
    if (lineStyle == kLineContinuous)
        return ApplyBorder(index, kThin, true);
    if (lineStyle == kLineNone)
        return ApplyBorder(index, 0, false);
    // Other line styles return false and leave the borders as they were.
    return false;
}

bool CSheetRange::SetBorderWeight(int index, int weight)
{
    return IsWeight(weight) && ApplyBorder(index, weight, false);
}

bool CSheetRange::ApplyBorder(int index, int weight, bool onlyWhereNone)
{
    if (!IsValid())
        return false;
    return ForEachEdge(m_area, index, [&](const EdgeCell& e) {
        int& border = m_pSheet->At(e.row, e.column).borders[e.edge];
        // Weight 0 clears a border. With onlyWhereNone, a border that already has a weight is left
        // as it is.
        if (!onlyWhereNone || border == 0)
            border = weight;
    });
}

CSheetRange CSheetRange::Item(int row, int column) const
{
    // Row and column count from 1 at the area's top-left cell and may reach outside the area: from
    // an area starting at row 5, Item(2,1) is row 6 and Item(0,1) row 4. The sums are taken in
    // long long, so large offsets are caught by the checks below instead of overflowing.
    const long long r = static_cast<long long>(m_area.firstRow) + row - 1;
    const long long c = static_cast<long long>(m_area.firstColumn) + column - 1;
    if (!IsValid() || r < 1 || c < 1 || r > CWorksheet::kMaxRows || c > CWorksheet::kMaxColumns)
        return CSheetRange();
    const int ri = static_cast<int>(r), ci = static_cast<int>(c);
    return CSheetRange(m_pSheet, {ri, ci, ri, ci});
}

bool CSheetRange::SetRowHeight(double height)
{
    // The negated test also refuses NaN, which fails both comparisons.
    if (!IsValid() || !(height >= 0 && height <= 409))
        return false;
    for (int r = m_area.firstRow; r <= m_area.lastRow; ++r)
        m_pSheet->SetRowHeight(r, height);
    return true;
}

bool CSheetRange::SetColumnWidth(double width)
{
    // As with row heights, a NaN width is refused, and every column of the area gets the same
    // width.
    if (!IsValid() || !(width >= 0 && width <= 255))
        return false;
    for (int c = m_area.firstColumn; c <= m_area.lastColumn; ++c)
        m_pSheet->SetColumnWidth(c, width);
    return true;
}
