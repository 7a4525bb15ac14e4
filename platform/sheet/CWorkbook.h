#pragma once
#include <sheet/CWorksheet.h>

#include <string>
#include <vector>

// The workbook model: exactly the workbook and sheet operations the
// catalog's spreadsheet needs, as Excel's automation offers them. Sheets
// count from 1; the active sheet is the one the file opens on.
class CWorkbook
{
public:
    // Excel's new workbook: count sheets "Sheet1", "Sheet2", ... (at least one).
    explicit CWorkbook(int count = 1);

    int Count() const { return static_cast<int>(m_sheets.size()); }
    // Null outside 1 to Count().
    CWorksheet* Item(int index);
    const CWorksheet* Item(int index) const;
    int GetActive() const { return m_nActive; }
    bool Activate(int index);
    // Never the last sheet; the active one moves to a neighbour.
    bool Delete(int index);
    // A copy right behind the sheet, named "<name> (2)" (or the next free
    // number), made active.
    bool CopyAfter(int index);
    // Refused, with the reason, for a name that is empty, longer than 31
    // UTF-16 units, holds one of : \ / ? * [ ] or a control character,
    // starts or ends with an apostrophe, is History, or is another sheet's
    // name ignoring case (in every script), as Excel refuses them.
    bool SetName(int index, const std::wstring& name, std::wstring& error);
    bool IsNameTaken(const std::wstring& name, int except) const;

private:
    bool IsIndex(int index) const { return index >= 1 && index <= Count(); }

    std::vector<CWorksheet> m_sheets;
    int m_nActive = 1;
};
