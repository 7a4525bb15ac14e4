/*
 * Shows the four text pages through one CPageJobSheet. The condition rows of both condition pages
 * are passed as match rules.
 */
#include <jobsui/CEditTextSheet.h>

CEditTextSheet::CEditTextSheet(wxWindow* parent) : m_sheet({&m_page1, &m_page2, &m_page3, &m_page4}, parent)
{
}

std::vector<CPageJobSheet::MatchRule> CEditTextSheet::MatchRules()
{
    std::vector<CPageJobSheet::MatchRule> rules;
    // The search page's rows come first, then the measure page's. The list is built anew on each
    // call.
    for (const CConditionRow& row : CTextSearchPageRules::kRows)
        rules.push_back({row.rule, row.TextRules()});
    for (const CConditionRow& row : CTextMeasurePageRules::kRows)
        rules.push_back({row.rule, row.TextRules()});
    return rules;
}

BOOL CEditTextSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values, MatchRules());
}
