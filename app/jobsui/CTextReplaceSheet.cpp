/*
 * Shows the text replacement job's values on a page sheet over its two pages, in that order.
 */
#include <jobsui/CTextReplaceSheet.h>

CTextReplaceSheet::CTextReplaceSheet(wxWindow* parent) : m_sheet({&m_page1, &m_page2}, parent)
{
}

BOOL CTextReplaceSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
