#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CSheetRange;

// One sheet of the workbook model: cell texts with their alignment,
// orientation and borders, merged rectangles, row heights and column
// widths. Rows and columns count from 1.
class CWorksheet
{
public:
    // The border edges of a cell.
    enum Edge
    {
        kLeft,
        kTop,
        kBottom,
        kRight
    };

    struct Cell
    {
        std::wstring value;
        bool hasValue = false;
        int alignment = 0;      // Excel's horizontal alignment code; 0 general
        int orientation = 0;    // degrees, -90 to 90
        std::array<int, 4> borders = {0, 0, 0, 0};   // Excel's weight codes by Edge; 0 none
    };

    struct Area
    {
        int firstRow, firstColumn, lastRow, lastColumn;
        bool Overlaps(const Area& other) const;
        bool Contains(int row, int column) const;
    };

    // Excel's rows of a sheet and the columns of its old format, which is
    // as far as the catalog's column letters reach.
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 256;
    // A range holds its cells in memory; a larger one is refused rather than
    // allowed to exhaust the program.
    static constexpr long long kMaxRangeCells = 1LL << 20;

    explicit CWorksheet(std::wstring name) : m_strName(std::move(name)) {}

    const std::wstring& GetName() const { return m_strName; }
    void SetName(const std::wstring& name) { m_strName = name; }

    // The rectangle between two cells in A1 notation (either corner first);
    // an invalid range for an address that is not one, or above kMaxRangeCells.
    CSheetRange Range(const std::wstring& first, const std::wstring& last);
    // "B12" as row 12, column 2; false for anything else or a cell off the sheet.
    static bool ParseAddress(const std::wstring& address, int& row, int& column);

    Cell& At(int row, int column) { return m_cells[{row, column}]; }
    const std::map<std::pair<int, int>, Cell>& GetCells() const { return m_cells; }
    // False, and nothing merged, when the area overlaps one merged before:
    // such a file is one Excel has to repair.
    bool AddMerge(const Area& area);
    const std::vector<Area>& GetMerges() const { return m_merges; }
    void SetRowHeight(int row, double height) { m_rowHeights[row] = height; }
    void SetColumnWidth(int column, double width) { m_columnWidths[column] = width; }
    const std::map<int, double>& GetRowHeights() const { return m_rowHeights; }
    const std::map<int, double>& GetColumnWidths() const { return m_columnWidths; }

private:
    std::wstring m_strName;
    std::map<std::pair<int, int>, Cell> m_cells;
    std::vector<Area> m_merges;
    std::map<int, double> m_rowHeights;
    std::map<int, double> m_columnWidths;
};
