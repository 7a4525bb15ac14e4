#pragma once

class wxListBox;

// Enter on a list box of a dialog that is the list's alone, its double
// click: wxWidgets' GTK list box presses the dialog's default button after
// every Enter that activates a row, so the key would also do what that
// button does.
class CListEnterKey
{
public:
    static void Keep(wxListBox& list);
};
