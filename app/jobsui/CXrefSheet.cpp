/*
 * Shows the external reference job's values on its two pages, handing the sheet the name and file
 * match rules.
 */
#include <jobsui/CXrefSheet.h>

CXrefSheet::CXrefSheet(wxWindow* parent) : m_sheet({&m_page1, &m_page2}, parent)
{
}

BOOL CXrefSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values, {{&CXrefPageRules::kNameRule, TRUE}, {&CXrefPageRules::kFileRule, TRUE}});
}
