#pragma once
#include <wx/dialog.h>

#include <map>

// The base of the program's dialogs: the system's icon in the caption and
// tooltips written as "$1" title "$2" explanation.
class CIconDialog : public wxDialog
{
public:
    CIconDialog() = default;
    ~CIconDialog() override = default;

    // Creates the window (modeless until shown modally).
    bool CreateIconDialog(wxWindow* parent, const wxString& title);

    // Gives control id its tooltip; a tip without the marks is shown as it is.
    void AddItemTip(int id, const wxString& tip);
    // The tip text control id shows, empty when it has none.
    wxString GetItemTip(int id) const;

    // "$1title$2explanation" as the tooltip shows it: title, line break,
    // explanation.
    static wxString TipText(const wxString& tip);

    // Ends the dialog with code, shown modally or not.
    void EndWith(int code);
};
