#pragma once
#include <sheet/CWorksheet.h>

#include <string>

// A rectangle of cells on one sheet, as Excel's Range object offers it to
// the catalog. Codes are Excel's: horizontal alignment 2 left, 3 centre;
// border index 7 left, 8 top, 9 bottom, 10 right, 11 inside vertical,
// 12 inside horizontal; line style 1 continuous, -4142 none; weight 1
// hairline, 2 thin, -4138 medium, 4 thick. Every call on an invalid range,
// and every code outside these, is refused with false.
class CSheetRange
{
public:
    CSheetRange() = default;
    CSheetRange(CWorksheet* sheet, const CWorksheet::Area& area) : m_pSheet(sheet), m_area(area) {}

    bool IsValid() const { return m_pSheet != nullptr; }
    const CWorksheet::Area& GetArea() const { return m_area; }

    // Only as one block (across FALSE); false when it overlaps a merge.
    bool Merge(bool across);
    // The text of every cell that shows one: of a merged rectangle only its
    // first cell. Always text, never read as a number or a formula.
    bool SetValue(const std::wstring& text);
    bool SetOrientation(int degrees);
    bool SetHorizontalAlignment(int alignment);
    bool SetBorderLineStyle(int index, int lineStyle);
    bool SetBorderWeight(int index, int weight);
    // The cell at row and column counted from the range's first cell (1, 1).
    CSheetRange Item(int row, int column) const;
    bool SetRowHeight(double height);
    bool SetColumnWidth(double width);

private:
    template <class F>
    void ForEachCell(F f);
    bool IsHiddenByMerge(int row, int column) const;
    // Sets the weight on the cells' edges the border index names.
    bool ApplyBorder(int index, int weight, bool onlyWhereNone);

    CWorksheet* m_pSheet = nullptr;
    CWorksheet::Area m_area = {0, 0, 0, 0};
};
