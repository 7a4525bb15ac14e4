/*
 * Builds a workbook model in memory, shapes it into named pages and into merged, filled and
 * aligned ranges, then saves it under a fresh timestamped .xlsx name and opens it. Start must run
 * first, because m_pWorkbook is what Show saves. The row-and-column helpers turn their numbers
 * into A1-style addresses through CellName and pass them to the range helpers.
 */
#include <jobs/CExcelWriter.h>

#include <base/CFilePath.h>
#include <jobs/CJobOpener.h>
#include <base/CLocalTime.h>
#include <sheet/CSheetRange.h>
#include <base/CStrUtil.h>
#include <sheet/CXlsxWriter.h>


namespace
{
const int kMaxColumn = 256;
// Saves of one second get a number behind the time; this many at most.
const int kMaxSameSecond = 100;
}

BOOL CExcelWriter::AttachRunning()
{
    return FALSE;
}

BOOL CExcelWriter::Start(CWorkbook*& workbook, BOOL& attach)
{
    // AttachRunning never succeeds, so a new workbook of m_nNewSheets sheets is made whatever
    // attach says, and attach itself is left unchanged.
    if (!attach || !AttachRunning())
        m_pWorkbook = std::make_unique<CWorkbook>(m_nNewSheets);
    m_pWorkbook->Activate(1);
    // Deleting from the last sheet backward keeps the lower indices valid until only sheet 1
    // remains.
    while (m_pWorkbook->Count() > 1)
        m_pWorkbook->Delete(m_pWorkbook->Count());
    workbook = m_pWorkbook.get();
    return TRUE;
}

BOOL CExcelWriter::AddSheets(CWorkbook& workbook, int count)
{
    int current = workbook.GetActive();
    std::wstring error;
    // Page 1 is renamed in place; each later page is a copy placed after the page just named, read
    // back as the active sheet, so page k follows page k-1.
    for (int k = 1; k <= count; ++k)
    {
        if (k > 1)
        {
            if (!workbook.CopyAfter(current))
                return FALSE;
            current = workbook.GetActive();
        }
        if (!workbook.SetName(current, CStrUtil::Format(L"第%d页", k), error))
            return FALSE;
    }
    return TRUE;
}

std::wstring CExcelWriter::ColumnName(int column)
{
    if (column < 0 || column > kMaxColumn)
        return L"";
    // Single letters: 1 gives 'A' (64 + 1) and 26 gives 'Z'.
    if (column <= 26)
        return std::wstring(1, static_cast<wchar_t>(64 + column));
    int q = column / 26, r = column % 26;
    // A remainder of 0 means the second letter is Z: 52 gives q 2, r 0, adjusted to q 1, r 26, so
    // "AZ". 256 gives q 9, r 22, so "IV".
    if (r == 0)
    {
        --q;
        r = 26;
    }
    return {static_cast<wchar_t>(64 + q), static_cast<wchar_t>(64 + r)};
}

std::wstring CExcelWriter::CellName(int row, int column)
{
    // Column letters come first, then the row: row 3, column 28 gives "AB3".
    return CStrUtil::Format(L"%s%d", ColumnName(column), row);
}

BOOL CExcelWriter::MergeCells(CWorksheet& sheet, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    return MergeRange(sheet, CellName(firstRow, firstColumn), CellName(lastRow, lastColumn));
}

BOOL CExcelWriter::MergeRange(CWorksheet& sheet, const std::wstring& first, const std::wstring& last)
{
    return sheet.Range(first, last).Merge(false);
}

BOOL CExcelWriter::SetCellsText(CWorksheet& sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                                const std::wstring& text, const double& angle)
{
    return SetRangeText(sheet, CellName(firstRow, firstColumn), CellName(lastRow, lastColumn), text, angle);
}

BOOL CExcelWriter::SetRangeText(CWorksheet& sheet, const std::wstring& first, const std::wstring& last,
                                const std::wstring& text, const double& angle)
{
    CSheetRange range = sheet.Range(first, last);
    if (!range.SetValue(text))
        return FALSE;
    // An angle of 0 leaves the orientation untouched; any other angle must also be set for the
    // call to succeed.
    return angle == 0 || range.SetOrientation(Orientation(angle));
}

BOOL CExcelWriter::SetCellsAlignment(CWorksheet& sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                                     int alignment)
{
    return SetRangeAlignment(sheet, CellName(firstRow, firstColumn), CellName(lastRow, lastColumn), alignment);
}

BOOL CExcelWriter::SetRangeAlignment(CWorksheet& sheet, const std::wstring& first, const std::wstring& last,
                                     int alignment)
{
    return sheet.Range(first, last).SetHorizontalAlignment(alignment);
}

// Truncated to 16 bits as the automation variant carries it.
int CExcelWriter::Orientation(double angle)
{
    // The fraction is dropped toward zero before the 16-bit cut, so 135.7 becomes 135.
    const int a = static_cast<short>(static_cast<long long>(angle));
    // Angles past vertical fold onto the opposite direction: 135 becomes -45, 300 becomes -60 and
    // 360 becomes 0.
    if (a >= 91 && a <= 269)
        return a - 180;
    if (a >= 270 && a <= 360)
        return a - 360;
    return a;
}

BOOL CExcelWriter::Show()
{
    // With nothing to show, an invisible writer or one never started, the call still counts as
    // success.
    if (!m_bVisible || !m_pWorkbook)
        return TRUE;
    if (!SaveNew())
        return FALSE;
    // With no opener, the saved file is the whole result; with one, its reason for failing is left
    // in m_strError.
    return !m_pOpener || m_pOpener->Open(m_strSaved, m_strError);
}

// A spreadsheet program still showing the last catalog would raise its old
// window for the same path, so every catalog gets a name of its own.
BOOL CExcelWriter::SaveNew()
{
    std::tm parts = {};
    CLocalTime::Split(CLocalTime::Now(), parts);
    // The stem carries the local time to the second.
    const std::wstring stem = L"QUTCatalog-" + CLocalTime::Format(parts, L"%Y%m%d-%H%M%S", 64);
    for (int n = 1; n <= kMaxSameSecond; ++n)
    {
        // The first try has no suffix and later ones run from -2 to -100, so several saves within
        // one second still get distinct names.
        const std::wstring name = stem + (n == 1 ? L"" : L"-" + std::to_wstring(n)) + L".xlsx";
        const std::wstring path = CFilePath::Join(m_strFolder, name);
        // A link, even one leading nowhere, takes its name: the workbook
        // saved under it would land wherever it leads.
        if (CFilePath::ExistsNoFollow(path))
            continue;
        if (!CXlsxWriter::Save(*m_pWorkbook, path, m_strError))
        {
            // The path goes in front, so the message says which file failed.
            m_strError = path + L"：" + m_strError;
            return FALSE;
        }
        m_strSaved = path;
        return TRUE;
    }
    // When all 100 names are taken, the message names the first of them.
    m_strError = CFilePath::Join(m_strFolder, stem + L".xlsx") + L"：文件已存在";
    return FALSE;
}
