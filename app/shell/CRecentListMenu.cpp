/*
 * Runs the frame's recent-list operations on its CRecentListStore and reaches the window only
 * through Seams. Each seam is checked before it is called, so a missing one just skips that step.
 */
#include <shell/CRecentListMenu.h>

CRecentListMenu::CRecentListMenu(Seams seams) : m_seams(std::move(seams))
{
}

void CRecentListMenu::ReadRecentList()
{
    m_store.ReadRecentList();
}

void CRecentListMenu::WriteRecentList() const
{
    m_store.WriteRecentList();
}

void CRecentListMenu::AddRecentFile(const std::wstring& path, BOOL always)
{
    // The same test also sits in the store; checking it here keeps a discarded add from rebuilding
    // the menu.
    if (!always && !m_store.GetSettings().bRecentImported)
        return;
    m_store.AddRecentFile(path, always);
    BuildRecentMenu();
}

void CRecentListMenu::BuildRecentMenu()
{
    const std::vector<MenuItem> items = m_store.BuildRecentMenu();
    if (m_seams.showItems)
        m_seams.showItems(items);
}

BOOL CRecentListMenu::OnRecentFile(UINT id)
{
    std::wstring path;
    // RecentMissing still counts as handled (TRUE) even though nothing opens.
    switch (m_store.OnRecentFile(id, path))
    {
    case CRecentListStore::RecentOpen:
        if (m_seams.openList)
            m_seams.openList(path);
        return TRUE;
    case CRecentListStore::RecentMissing:
        if (m_seams.notice)
            m_seams.notice(CRecentListStore::MissingText, CRecentListStore::MissingCaption);
        return TRUE;
    case CRecentListStore::RecentNone:
        break;
    }
    return FALSE;
}

void CRecentListMenu::OnListSettings()
{
    Settings settings = m_store.GetSettings();
    // A missing dialog seam acts like Cancel: the settings stay as they were.
    if (!m_seams.editSettings || !m_seams.editSettings(settings))
        return;
    m_store.OnListSettings(settings);
    // registerShell gets the settings as the store now holds them, after OnListSettings.
    if (m_seams.registerShell)
        m_seams.registerShell(m_store.GetSettings());
    BuildRecentMenu();
}
