/*
 * Shows the block page and then the references page through one CPageJobSheet, which moves the
 * job's values in and out.
 */
#include <jobsui/CBlockReplaceSheet.h>

CBlockReplaceSheet::CBlockReplaceSheet(wxWindow* parent) : m_sheet({&m_page1, &m_page2}, parent)
{
}

BOOL CBlockReplaceSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values, {{&CBlockReplacePageRules::kNameRule, TRUE}});
}
