#pragma once
#include <shell/CRecentListStore.h>

#include <functional>
#include <string>
#include <vector>

// The main window's recent lists without a window: the six operations the
// frame runs on its store (read at construction, written at destruction,
// add, rebuild the sub-menu, reopen, list settings), with what they need of
// the window handed in, so the frame only draws the items and a test sees
// every step.
class CRecentListMenu
{
public:
    using MenuItem = CRecentListStore::MenuItem;
    using Settings = CRecentListStore::Settings;

    struct Seams
    {
        // The sub-menu's recent items, top (newest) first, above its last two.
        std::function<void(const std::vector<MenuItem>&)> showItems;
        // Opens a list file as the open command does (it adds the file again).
        std::function<void(const std::wstring&)> openList;
        // An information box: text, caption.
        std::function<void(const std::wstring&, const std::wstring&)> notice;
        // The list settings dialog over settings; true for OK.
        std::function<bool(Settings&)> editSettings;
        // The file manager told of the confirmed settings.
        std::function<void(const Settings&)> registerShell;
    };

    explicit CRecentListMenu(Seams seams);

    void ReadRecentList();
    void WriteRecentList() const;
    // always FALSE: an imported or dropped list, kept only with HasReadFile.
    void AddRecentFile(const std::wstring& path, BOOL always);
    void BuildRecentMenu();
    // A recent item chosen: its file opened, or the box when it is gone (the
    // entry stays). FALSE for an id without an entry.
    BOOL OnRecentFile(UINT id);
    // The settings dialog; Cancel changes nothing.
    void OnListSettings();

    const CRecentListStore& GetStore() const { return m_store; }

private:
    CRecentListStore m_store;
    Seams m_seams;
};
