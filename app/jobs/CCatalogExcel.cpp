/*
 * Lays the catalog's entries out as workbook sheets through CExcelWriter. Build starts a workbook,
 * adds one sheet per 48 entries, and BuildSheet fills each one with the title and heads, the
 * borders, the entries and the sizes. One entry index runs across all sheets, so each sheet
 * carries on from where the last one stopped: rows 3 to 26 of the left block, then of the right.
 * Any failed step stops the build, and Fail keeps its reason in m_strError. Texts too long for a
 * cell are cut, and their cells are listed in m_Cut.
 */
#include <jobs/CCatalogExcel.h>

#include <sheet/CSheetRange.h>
#include <sheet/CSheetText.h>


namespace
{
const int kTitleRow = 1;
const int kHeadRow = 2;
const int kFirstRow = 3;
const int kLastRow = 26;
const int kLeft = 2;
const int kCentre = 3;
const int kContinuous = 1;
const int kThin = 2;
const int kMedium = -4138;
const double kTitleHeight = 35;
const double kRowHeight = 25;
const double kWidthsPlain[] = {20, 50, 10, 7, 20, 50, 10};
const double kWidthsInfo[] = {20, 50, 20, 10, 7, 20, 50, 20, 10};
}

CCatalogExcel::Block CCatalogExcel::BlockAt(int block) const
{
    // With information the blocks take columns 1 to 4 and 6 to 9; without it they take 1 to 3 and
    // 5 to 7, with info 0. Either way one column is left between the blocks.
    if (HasInfo())
        return block == 0 ? Block{1, 2, 3, 4} : Block{6, 7, 8, 9};
    return block == 0 ? Block{1, 2, 0, 3} : Block{5, 6, 0, 7};
}

BOOL CCatalogExcel::Fail(const std::wstring& what)
{
    m_strError = what;
    return FALSE;
}

BOOL CCatalogExcel::Build()
{
    const size_t n = m_Numbers.size();
    // Rounded up: 48 entries make one sheet, while 49 make two, the second holding only row 3 of
    // its left block.
    const int sheets = static_cast<int>((n + kEntriesPerSheet - 1) / kEntriesPerSheet);
    CWorkbook* workbook = nullptr;
    BOOL attach = FALSE;
    if (!Start(workbook, attach))
        return Fail(L"没有新的工作簿");
    if (!AddSheets(*workbook, sheets))
        return Fail(L"无法添加工作表");
    size_t entry = 0;
    for (int s = 1; s <= sheets; ++s)
    {
        workbook->Activate(s);
        if (!BuildSheet(*workbook->Item(s), entry))
            return FALSE;
    }
    return Show();
}

BOOL CCatalogExcel::BuildSheet(CWorksheet& sheet, size_t& entry)
{
    if (!WriteTitleAndHeads(sheet) || !DrawBorders(sheet))
        return FALSE;
    // Rows past the last entry stay empty, though their heads and borders are still drawn.
    for (int b = 0; b < 2; ++b)
        for (int row = kFirstRow; row <= kLastRow && entry < m_Numbers.size(); ++row, ++entry)
            if (!WriteEntry(sheet, BlockAt(b), row, entry))
                return FALSE;
    return SetSizes(sheet);
}

BOOL CCatalogExcel::WriteTitleAndHeads(CWorksheet& sheet)
{
    const int last = LastColumn();
    bool ok = MergeCells(sheet, kTitleRow, 1, kTitleRow, last) &&
              SetCellsText(sheet, kTitleRow, 1, kTitleRow, last, L"目     录", 0) &&
              SetCellsAlignment(sheet, kTitleRow, 1, kTitleRow, last, kCentre);
    for (int b = 0; b < 2 && ok; ++b)
    {
        const Block block = BlockAt(b);
        const struct
        {
            int column;
            const wchar_t* text;
        } heads[] = {{block.number, L"图号"}, {block.name, L"图名"}, {block.info, L"信息"}, {block.pages, L"页次"}};
        for (const auto& head : heads)
            if (head.column && ok)
                ok = SetCellsText(sheet, kHeadRow, head.column, kHeadRow, head.column, head.text, 0) &&
                     SetCellsAlignment(sheet, kHeadRow, head.column, kHeadRow, head.column, kCentre);
    }
    // The column after the left block's pages column is the gap, 5 or 4, merged from the head row
    // down to the last row.
    const int gap = BlockAt(0).pages + 1;
    ok = ok && MergeCells(sheet, kHeadRow, gap, kLastRow, gap);
    return ok ? TRUE : Fail(L"无法写入工作表" + sheet.GetName());
}

BOOL CCatalogExcel::DrawBorders(CWorksheet& sheet)
{
    for (int b = 0; b < 2; ++b)
    {
        const Block block = BlockAt(b);
        CSheetRange range = sheet.Range(CellName(kHeadRow, block.number), CellName(kLastRow, block.pages));
        const struct
        {
            int index, weight;
        } borders[] = {{7, kMedium}, {8, kMedium}, {10, kMedium}, {9, kMedium}, {11, kThin}, {12, kThin}};
        // Each of the six border indices gets the continuous style and its weight, four of them
        // kMedium and two kThin; any refused call fails the sheet.
        for (const auto& border : borders)
            if (!range.SetBorderLineStyle(border.index, kContinuous) ||
                !range.SetBorderWeight(border.index, border.weight))
                return Fail(L"无法画出工作表" + sheet.GetName() + L"的表格线");
    }
    return TRUE;
}

BOOL CCatalogExcel::WriteEntry(CWorksheet& sheet, const Block& block, int row, size_t entry)
{
    // An entry that a list does not reach gets an empty text.
    const auto at = [entry](const std::vector<std::wstring>& texts) {
        return entry < texts.size() ? texts[entry] : std::wstring();
    };
    const struct
    {
        int column;
        std::wstring text;
        int alignment;
    } cells[] = {{block.number, at(m_Numbers), kCentre},
                 {block.name, at(m_Names), kLeft},
                 {block.info, at(m_Infos), kLeft},
                 {block.pages, at(m_Pages), kCentre}};
    for (const auto& cell : cells)
    {
        if (!cell.column)
            continue;
        std::wstring text = cell.text;
        // The cell is listed before its text is written, so a cut cell is named even when the
        // write that follows fails.
        if (FitCell(text))
            m_Cut.push_back(sheet.GetName() + L"!" + CellName(row, cell.column));
        if (!SetCellsText(sheet, row, cell.column, row, cell.column, text, 0) ||
            !SetCellsAlignment(sheet, row, cell.column, row, cell.column, cell.alignment))
            return Fail(L"无法写入工作表" + sheet.GetName());
    }
    return TRUE;
}

BOOL CCatalogExcel::FitCell(std::wstring& text)
{
    // A text of exactly 32767 units is kept whole.
    if (CSheetText::Units(text) <= kMaxCellText)
        return FALSE;
    text = CSheetText::Cut(text, kMaxCellText);
    return TRUE;
}

BOOL CCatalogExcel::SetSizes(CWorksheet& sheet)
{
    // Item positions are relative to A1, so Item(row, 1) sets that row's height and Item(1,
    // column) sets that column's width.
    CSheetRange area = sheet.Range(L"A1", CellName(kLastRow + 1, LastColumn()));
    bool ok = area.Item(kTitleRow, 1).SetRowHeight(kTitleHeight);
    for (int row = kHeadRow; row <= kLastRow && ok; ++row)
        ok = area.Item(row, 1).SetRowHeight(kRowHeight);
    // Each table holds one width per column up to LastColumn; the narrow 7 is the gap column.
    const double* widths = HasInfo() ? kWidthsInfo : kWidthsPlain;
    for (int column = 1; column <= LastColumn() && ok; ++column)
        ok = area.Item(1, column).SetColumnWidth(widths[column - 1]);
    return ok ? TRUE : Fail(L"无法设置工作表" + sheet.GetName() + L"的行高和列宽");
}
