#include <jobsui/CAddinDoUISheet.h>

#include <jobsui/CPageJobSheet.h>
#include <kit/CAddinInfo.h>
#include <kit/CQEXPropertyPage.h>

#include <cstdio>

CAddinDoUISheet::CAddinDoUISheet(CAddinInfo& addin, int cmdIndex, wxWindow* parent, CQEXPropertyPage& framePage,
                                 const BOOL& pageInitialized)
    : m_addin(addin), m_nCmdIndex(cmdIndex), m_pParent(parent), m_page(framePage), m_bPageInitialized(pageInitialized)
{
}

BOOL CAddinDoUISheet::DoUI(const std::wstring&, const std::vector<Value>& values)
{
    m_bShown = FALSE;
    // An add-in without the dialog entry gives FALSE, and nothing is written into the page.
    if (!m_addin.m_pGetCommandDoUI)
        return FALSE;
    // Only values bound to a page field are put into the page; the others are left alone in both
    // directions.
    for (const Value& value : values)
        if (value.field)
            CPageJobSheet::PutValue(m_page.Exchange(), value);
    BOOL ok = FALSE;
    // An exception thrown out of the add-in is caught here and the call counts as cancelled.
    try
    {
        ok = m_addin.m_pGetCommandDoUI(m_nCmdIndex, m_pParent, &m_page);
    }
    catch (...)
    {
        std::fprintf(stderr, "runvale: an exception left the add-in's QEXA_GetCommandDoUI\n");
        ok = FALSE;
    }
    if (!ok)
        return FALSE;
    // If the add-in never made the page's window, PageShown stays FALSE and the job's values stay
    // as it passed them.
    m_bShown = m_bPageInitialized;
    if (m_bShown)
        for (const Value& value : values)
            if (value.field)
                CPageJobSheet::TakeValue(m_page.Exchange(), value);
    return TRUE;
}
