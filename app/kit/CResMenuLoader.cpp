#include <kit/CResMenuLoader.h>

#include <res/CResMenu.h>
#include <res/CResString.h>
#include <ui/CCommandIds.h>

#include <wx/menu.h>

#include <span>

namespace
{
// The prompt's first line, which the status bar shows while the item is
// highlighted; the button text behind the line break is the tool tip's.
wxString HelpOf(UINT id)
{
    const std::wstring prompt = CResString::Load(id);
    return prompt.substr(0, prompt.find(L'\n'));
}

wxMenu* Build(std::span<const CResMenu::Item> items)
{
    auto* menu = new wxMenu;
    for (const CResMenu::Item& item : items)
    {
        if (item.IsSeparator())
            menu->AppendSeparator();
        else if (item.IsPopup())
            menu->AppendSubMenu(Build(item.popup), item.text);
        else
            menu->Append(CCommandIds::ToWx(static_cast<int>(item.id)), item.text, HelpOf(item.id),
                         item.checkable ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return menu;
}
}

wxMenu* CResMenuLoader::LoadPopup(UINT id, size_t index)
{
    const std::span<const CResMenu::Item> items = CResMenu::Popup(id, index);
    return items.empty() ? nullptr : Build(items);
}
