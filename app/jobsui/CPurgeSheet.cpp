/*
 * Shows the purge job's values on a page sheet built over its one page.
 */
#include <jobsui/CPurgeSheet.h>

CPurgeSheet::CPurgeSheet(wxWindow* parent) : m_sheet({&m_page}, parent)
{
}

BOOL CPurgeSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
