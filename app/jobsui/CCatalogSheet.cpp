/*
 * Shows the frame page and then the catalog page through one CPageJobSheet, which gets the caption
 * and values unchanged.
 */
#include <jobsui/CCatalogSheet.h>

CCatalogSheet::CCatalogSheet(wxWindow* parent) : m_sheet({&m_frame, &m_page}, parent)
{
}

BOOL CCatalogSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    return m_sheet.DoUI(caption, values);
}
