/*
 * Runs the page hooks of a sheet, tracking the current page in m_nActive and the pages made in
 * m_created. Activate is the only place CreatePage runs, so each page is made at most once per
 * opening. Close takes down only the pages made, and clears just the open flag and sets the
 * result.
 */
#include <ui/CPageSheet.h>
#include <ui/CSheetPage.h>

void CPageSheet::AddPage(CSheetPage* page)
{
    m_pages.push_back(page);
    m_created.push_back(false);
}

bool CPageSheet::IsPageCreated(int index) const
{
    return index >= 0 && index < GetPageCount() && m_created[index];
}

BOOL CPageSheet::Open(int selected)
{
    if (m_pages.empty() || m_bOpen)
        return FALSE;
    m_bOpen = true;
    m_nResult = 0;
    m_nActive = -1;
    // Reset on each opening, so pages taken down at the last close are made again.
    m_created.assign(m_pages.size(), false);
    if (selected < 0 || selected >= GetPageCount())
        selected = 0;
    // The first page shown has nowhere to go back to: it stays even when it
    // refuses.
    Activate(selected);
    // The first page is made current whatever OnSetActive returned.
    m_nActive = selected;
    return TRUE;
}

BOOL CPageSheet::Activate(int index)
{
    if (!m_created[index])
    {
        m_pages[index]->CreatePage();
        m_created[index] = true;
    }
    return m_pages[index]->OnSetActive();
}

BOOL CPageSheet::SetActivePage(int index)
{
    if (!m_bOpen || index < 0 || index >= GetPageCount() || index == m_nActive)
        return FALSE;
    if (!m_pages[m_nActive]->OnKillActive())
        return FALSE;
    if (!Activate(index))
    {
        // The refused page stays made, so OK runs its OnApply and Close takes it down.
        m_pages[m_nActive]->OnSetActive();
        return FALSE;
    }
    m_nActive = index;
    return TRUE;
}

BOOL CPageSheet::PressOK()
{
    if (!m_bOpen || !m_pages[m_nActive]->OnKillActive())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i)
    {
        // Pages never made that do not take part in OK are skipped; every other page runs OnApply
        // in order.
        if ((!m_created[i] && !m_pages[i]->TakesPartInOK()) || m_pages[i]->OnApply())
            continue;
        if (i != m_nActive)
        {
            // m_nActive is set before Activate so the refusing page becomes current; its
            // OnSetActive result is not checked.
            m_nActive = i;
            Activate(i);
        }
        return FALSE;
    }
    Close(IDOK);
    return TRUE;
}

void CPageSheet::PressCancel()
{
    if (m_bOpen)
        Close(IDCANCEL);
}

void CPageSheet::Close(int result)
{
    for (int i = 0; i < GetPageCount(); ++i)
    {
        if (m_created[i])
            m_pages[i]->DestroyPage();
    }
    m_bOpen = false;
    m_nResult = result;
}
