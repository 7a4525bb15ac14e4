#pragma once
#include <base/BaseTypes.h>
#include <sheet/CWorkbook.h>

#include <memory>
#include <string>

class CJobOpener;

// The small base through which the program writes a workbook: a new
// workbook of one sheet, sheets named by page, column letters, and merged,
// filled and aligned cell ranges given by rows and columns. There is no
// spreadsheet program to drive: the workbook is our model, and "visible"
// means that it is saved as .xlsx and opened with the desktop's default
// application once it is written (Show).
class CExcelWriter
{
public:
    CExcelWriter() = default;
    virtual ~CExcelWriter() = default;

    // No running spreadsheet program can be taken over: always FALSE.
    BOOL AttachRunning();
    // A new workbook with m_nNewSheets sheets, reduced to one, active;
    // workbook points at it until the writer goes.
    BOOL Start(CWorkbook*& workbook, BOOL& attach);
    // Sheets 第1页 to 第count页 in order, each a copy of the one before.
    static BOOL AddSheets(CWorkbook& workbook, int count);
    // "A" for 1 to "IV" for 256; empty outside 0 to 256 (0 gives "@").
    static std::wstring ColumnName(int column);
    static std::wstring CellName(int row, int column);

    // The range calls answer FALSE when the model refuses them (an address
    // off the sheet, a merge over another one).
    BOOL MergeCells(CWorksheet& sheet, int firstRow, int firstColumn, int lastRow, int lastColumn);
    static BOOL MergeRange(CWorksheet& sheet, const std::wstring& first, const std::wstring& last);
    BOOL SetCellsText(CWorksheet& sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                      const std::wstring& text, const double& angle);
    static BOOL SetRangeText(CWorksheet& sheet, const std::wstring& first, const std::wstring& last,
                             const std::wstring& text, const double& angle);
    BOOL SetCellsAlignment(CWorksheet& sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                           int alignment);
    static BOOL SetRangeAlignment(CWorksheet& sheet, const std::wstring& first, const std::wstring& last,
                                  int alignment);
    // The angle truncated to whole degrees and brought to -90 to 90.
    static int Orientation(double angle);

    // When visible: saves the workbook in m_strFolder as
    // "QUTCatalog-<yyyymmdd-hhmmss>.xlsx" (another number behind it when
    // that exists) and opens it; FALSE with m_strError otherwise.
    BOOL Show();

    BOOL m_bVisible = TRUE;
    int m_nNewSheets = 3;              // how many sheets a new workbook has
    std::wstring m_strFolder;          // where Show saves
    CJobOpener* m_pOpener = nullptr;   // null opens nothing
    std::wstring m_strSaved;           // the file Show saved
    std::wstring m_strError;

protected:
    std::unique_ptr<CWorkbook> m_pWorkbook;

private:
    BOOL SaveNew();
};
