/*
 * Shows the frame page and then the row format page through one CPageJobSheet, which gets the
 * caption and values unchanged.
 */
#include <jobsui/CFrameCountSheet.h>

CFrameCountSheet::CFrameCountSheet(wxWindow* parent) : m_sheet({&m_framePage, &m_formatPage}, parent)
{
}

BOOL CFrameCountSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
