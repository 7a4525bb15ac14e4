/*
 * Shows the frame page and then the naming page through one CPageJobSheet, which gets the caption
 * and values unchanged.
 */
#include <jobsui/CExportSheet.h>

CExportSheet::CExportSheet(wxWindow* parent) : m_sheet({&m_framePage, &m_namingPage}, parent)
{
}

BOOL CExportSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
