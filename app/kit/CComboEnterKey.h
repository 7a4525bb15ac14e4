#pragma once

class wxWindow;

// Enter on the arrow of a combo box of a dialog is the dialog's: the arrow
// is a button of GTK's own, which takes the focus once its list was dropped
// by a click, and GTK lets such a button take Enter in place of the
// dialog's default button, dropping the list down again.
class CComboEnterKey
{
public:
    // The combo boxes inside the window, and inside its children.
    static void PassOn(wxWindow& window);
};
