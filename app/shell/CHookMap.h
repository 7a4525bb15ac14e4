#pragma once
#include <unordered_map>

class CSubclassWnd;
class wxWindow;

// Each hooked window's first hook; the hooks of one window are chained
// through their m_pNext. One map serves the program, on its user-interface
// thread.
class CHookMap
{
public:
    static CHookMap& GetHookMap();

    // hook becomes the first of window's chain.
    void Add(wxWindow* window, CSubclassWnd* hook);
    // Unlinks hook from its window's chain, wherever it stands.
    void Remove(CSubclassWnd* hook);
    // Unhooks every hook of window.
    void RemoveAll(wxWindow* window);
    CSubclassWnd* Lookup(wxWindow* window) const;

private:
    CHookMap() = default;

    std::unordered_map<wxWindow*, CSubclassWnd*> m_map;
};
