/*
 * Keeps, per window, the newest hook as the map's entry, chains older hooks behind it through
 * m_pNext, and pushes each hook onto the window's event handler stack.
 */
#include <shell/CHookMap.h>

#include <shell/CSubclassWnd.h>

#include <wx/window.h>

CHookMap& CHookMap::GetHookMap()
{
    static CHookMap map;
    return map;
}

void CHookMap::Add(wxWindow* window, CSubclassWnd* hook)
{
    // The window's former first hook is linked behind this one.
    hook->m_pNext = Lookup(window);
    hook->m_hWnd = window;
    window->PushEventHandler(hook);
    m_map[window] = hook;
}

void CHookMap::Remove(CSubclassWnd* hook)
{
    wxWindow* window = hook->m_hWnd;
    auto found = m_map.find(window);
    if (!window || found == m_map.end())
        return;
    if (found->second == hook)
    {
        // When the first hook goes, its next takes the map entry; the entry is erased only with
        // the last hook.
        if (hook->m_pNext)
            found->second = hook->m_pNext;
        else
            m_map.erase(found);
    }
    else
    {
        CSubclassWnd* before = found->second;
        while (before && before->m_pNext != hook)
            before = before->m_pNext;
        if (!before)
            return;
        before->m_pNext = hook->m_pNext;
    }
    window->RemoveEventHandler(hook);
    hook->m_pNext = nullptr;
    hook->m_hWnd = nullptr;
}

void CHookMap::RemoveAll(wxWindow* window)
{
    while (CSubclassWnd* hook = Lookup(window))
        Remove(hook);
}

CSubclassWnd* CHookMap::Lookup(wxWindow* window) const
{
    auto found = m_map.find(window);
    return found == m_map.end() ? nullptr : found->second;
}
