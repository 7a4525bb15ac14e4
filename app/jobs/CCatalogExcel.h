#pragma once
#include <jobs/CExcelWriter.h>

#include <string>
#include <vector>

// The catalog as a workbook: 48 entries a sheet, in two blocks of 24 rows
// side by side under the title "目     录", with an information column in
// each block when the job gives information.
class CCatalogExcel : public CExcelWriter
{
public:
    CCatalogExcel() = default;
    ~CCatalogExcel() override = default;

    // FALSE, with m_strError, when a sheet or cell cannot be made or the
    // workbook cannot be saved or opened; TRUE after writing and showing it.
    BOOL Build();

    std::vector<std::wstring> m_Numbers;   // with the job's prefix in front
    std::vector<std::wstring> m_Names;
    std::vector<std::wstring> m_Pages;
    std::vector<std::wstring> m_Infos;     // empty without information
    // Cells whose text was cut to what a cell holds, as "第1页!B3".
    std::vector<std::wstring> m_Cut;

    // What a cell holds, in UTF-16 units as Excel counts them.
    static constexpr size_t kMaxCellText = 32767;
    // The text cut to kMaxCellText; TRUE when it was cut.
    static BOOL FitCell(std::wstring& text);

    static constexpr int kRowsPerBlock = 24;
    static constexpr int kEntriesPerSheet = 2 * kRowsPerBlock;

private:
    // Columns of one block: number, name, information (0 without), pages.
    struct Block
    {
        int number, name, info, pages;
    };

    bool HasInfo() const { return !m_Infos.empty(); }
    int LastColumn() const { return HasInfo() ? 9 : 7; }
    Block BlockAt(int block) const;
    BOOL BuildSheet(CWorksheet& sheet, size_t& entry);
    BOOL WriteTitleAndHeads(CWorksheet& sheet);
    BOOL DrawBorders(CWorksheet& sheet);
    BOOL WriteEntry(CWorksheet& sheet, const Block& block, int row, size_t entry);
    BOOL SetSizes(CWorksheet& sheet);
    BOOL Fail(const std::wstring& what);
};
