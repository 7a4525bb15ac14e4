/*
 * Shows the split job's values on a page sheet of its frame page, then its naming page.
 */
#include <jobsui/CSplitSheet.h>

CSplitSheet::CSplitSheet(wxWindow* parent) : m_sheet({&m_framePage, &m_namingPage}, parent)
{
}

BOOL CSplitSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
