#pragma once

class wxMenuBar;

// A letter that two menus of the bar share (编辑 and 扩展 both take E), or
// two items of a menu (删除图形文件 and 图形文件下移 both take D), chooses the
// first of them every time: GTK moves on to the next one of that letter
// each time the letter is used, so the same keys would open the other menu,
// or run the other command, every second time. The order of the bar and of
// its menus is put back once a menu has closed.
class CMenuMnemonics
{
public:
    static void PutBackOrder(wxMenuBar& bar);
};
