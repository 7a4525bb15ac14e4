#pragma once
#include <base/BaseTypes.h>

#include <cstddef>
#include <span>

// The program's menu resources: each a row of pop-ups, each pop-up its
// items in order. An item is a command (the system's id and its text with
// its "&" key), a separator, or a pop-up of its own. A command whose item
// shows a check mark, which the program sets while the menu is open, says
// so: a toolkit sets marks only on items made for them.
class CResMenu
{
public:
    struct Item
    {
        UINT id = 0;                      // 0 for a separator or a pop-up
        const wchar_t* text = nullptr;    // null for a separator
        std::span<const Item> popup = {}; // a pop-up's items
        bool checkable = false;

        bool IsSeparator() const { return text == nullptr; }
        bool IsPopup() const { return !popup.empty(); }
    };

    // The list's context menus and the status-bar and tool-bar pop-ups,
    // by their place in menu 141.
    enum
    {
        IDR_LISTMENU = 141,
        LIST_VIEW = 0,        // "视图(1)"
        LIST_VIEW_OPEN = 1,   // "视图(2)": the first with open file and open folder
        LIST_SORT = 2,        // "排序"
        LIST_PATH_MODE = 3,   // relative or absolute paths on saving
        LIST_ADD = 4,         // "添加"
        LIST_SELECT = 5,      // "选择"
        LIST_TIME = 6,        // "时间"
        LIST_HELP = 7,        // "帮助"
    };

    // The configuration buttons' pop-ups in menu 196.
    enum
    {
        IDR_CONFIGMENU = 196,
        CONFIG_FRAME = 0,   // the frame pages'
        CONFIG_SHEET = 1,   // the sheet information pages'
        ID_CONFIG_READ = 32863,
        ID_CONFIG_SAVE = 32864,
    };

    // The top-level items of menu id; empty when there is none.
    static std::span<const Item> Items(UINT id);
    // The items of the index'th pop-up of menu id; empty when there is none
    // or that item is no pop-up.
    static std::span<const Item> Popup(UINT id, size_t index);
};
