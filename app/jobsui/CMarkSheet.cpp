/*
 * Hands the signature job's values to a CPageJobSheet made of the four pages it owns.
 */
#include <jobsui/CMarkSheet.h>

CMarkSheet::CMarkSheet(wxWindow* parent) : m_sheet({&m_frame, &m_page2, &m_page3, &m_page4}, parent)
{
}

BOOL CMarkSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
