/*
 * Shows the style search page and the style change page through one CPageJobSheet. Each DoUI
 * passes the search page's condition rows as match rules.
 */
#include <jobsui/CEditStyleSheet.h>

CEditStyleSheet::CEditStyleSheet(wxWindow* parent) : m_sheet({&m_page1, &m_page2}, parent)
{
}

std::vector<CPageJobSheet::MatchRule> CEditStyleSheet::MatchRules()
{
    std::vector<CPageJobSheet::MatchRule> rules;
    // Each row's rule field is paired with its text rules, so the sheet can map the value between
    // its profile code and its list index.
    for (const CConditionRow& row : CStyleSearchPageRules::kRows)
        rules.push_back({row.rule, row.TextRules()});
    return rules;
}

BOOL CEditStyleSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values, MatchRules());
}
