#pragma once

class wxMenuBar;

// Alt and a letter that two menus of the bar share (编辑 and 扩展 both take
// E) opens the first of them, every time: GTK moves on to the next menu of
// that letter each time the letter is used, so the same keys would open the
// other menu every second time. The bar's order is put back once a menu has
// closed.
class CMenuMnemonics
{
public:
    static void PutBackOrder(wxMenuBar& bar);
};
