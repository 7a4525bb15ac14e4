/*
 * Keeps the ordered sheets and the 1-based active index, and checks sheet names as Excel does.
 * Every method taking an index checks IsIndex first. CopyAfter and SetName both go through
 * IsNameTaken, which compares names after CSheetText::Fold, so names differing only in case, in
 * any script, clash.
 */
#include <sheet/CWorkbook.h>

#include <sheet/CSheetText.h>

#include <algorithm>

namespace
{
const size_t kMaxNameLength = 31;
}

CWorkbook::CWorkbook(int count)
{
    // std::max turns a count of zero or less into one sheet, "Sheet1".
    for (int k = 1; k <= std::max(count, 1); ++k)
        m_sheets.emplace_back(L"Sheet" + std::to_wstring(k));
}

CWorksheet* CWorkbook::Item(int index)
{
    return IsIndex(index) ? &m_sheets[static_cast<size_t>(index - 1)] : nullptr;
}

const CWorksheet* CWorkbook::Item(int index) const
{
    return IsIndex(index) ? &m_sheets[static_cast<size_t>(index - 1)] : nullptr;
}

bool CWorkbook::Activate(int index)
{
    if (!IsIndex(index))
        return false;
    m_nActive = index;
    return true;
}

bool CWorkbook::Delete(int index)
{
    if (!IsIndex(index) || Count() == 1)
        return false;
    m_sheets.erase(m_sheets.begin() + (index - 1));
    // The active index shifts down when a sheet before it goes, or when it was the last sheet.
    // With three sheets, active 3, deleting 3 leaves active 2. With active 2, deleting 1 leaves
    // active 1.
    if (m_nActive > index || m_nActive > Count())
        --m_nActive;
    return true;
}

bool CWorkbook::CopyAfter(int index)
{
    if (!IsIndex(index))
        return false;
    CWorksheet copy = m_sheets[static_cast<size_t>(index - 1)];
    const std::wstring base = copy.GetName();
    std::wstring name;
    for (int n = 2;; ++n)
    {
        const std::wstring suffix = L" (" + std::to_wstring(n) + L")";
        // The base is cut so that name plus suffix fit 31 units. For example, "Sheet1" gives
        // "Sheet1 (2)", and a 31-unit name keeps its first 27 units before " (2)". The suffix is
        // ASCII, so its size equals its units.
        name = CSheetText::Cut(base, kMaxNameLength - std::min(kMaxNameLength, suffix.size())) + suffix;
        // An except of 0 matches no sheet, so the source sheet's own name counts as taken too.
        if (!IsNameTaken(name, 0))
            break;
    }
    copy.SetName(name);
    m_sheets.insert(m_sheets.begin() + index, copy);
    // The copy sits at position index + 1 once inserted behind the source.
    m_nActive = index + 1;
    return true;
}

bool CWorkbook::SetName(int index, const std::wstring& name, std::wstring& error)
{
    // The checks run in this order and only the first failure is reported.
    if (!IsIndex(index))
        error = L"no sheet " + std::to_wstring(index);
    else if (name.empty() || CSheetText::Units(name) > kMaxNameLength)
        error = L"a sheet name has 1 to 31 characters (UTF-16 units)";
    else if (name.find_first_of(L":\\/?*[]") != std::wstring::npos)
        error = L"a sheet name cannot hold : \\ / ? * [ ]";
    else if (std::find_if_not(name.begin(), name.end(), CSheetText::IsNameCharacter) != name.end())
        error = L"a sheet name cannot hold a control character or a character XML has no place for";
    else if (name.front() == L'\'' || name.back() == L'\'')
        error = L"a sheet name cannot start or end with an apostrophe";
    else if (CSheetText::Fold(name) == L"HISTORY")
        error = L"Excel keeps the sheet name History for itself";
    else if (IsNameTaken(name, index))
        error = L"another sheet is named " + name;
    else
    {
        m_sheets[static_cast<size_t>(index - 1)].SetName(name);
        return true;
    }
    return false;
}

bool CWorkbook::IsNameTaken(const std::wstring& name, int except) const
{
    for (int k = 1; k <= Count(); ++k)
        if (k != except && CSheetText::Fold(m_sheets[static_cast<size_t>(k - 1)].GetName()) == CSheetText::Fold(name))
            return true;
    return false;
}
