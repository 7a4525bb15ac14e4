#pragma once
#include <base/BaseTypes.h>
#include <ui/CDataExchange.h>
#include <ui/CPPToolTip.h>

#include <wx/dialog.h>

class CPageRules;
class CPageValues;
class wxSizer;

// The base of the program's dialogs: the program's icon in the caption and
// a rich tooltip per control, written as "$1" title "$2" explanation.
class CIconDialog : public wxDialog
{
public:
    // The icon every dialog of the program shows.
    static constexpr UINT ProgramIcon = 135;

    CIconDialog() = default;
    ~CIconDialog() override = default;

    // Creates the window (modeless until shown modally) with icon (0: none)
    // and the tooltip over it.
    bool CreateIconDialog(wxWindow* parent, const wxString& title, UINT icon = ProgramIcon);
    // The same, with a style of its own (wxRESIZE_BORDER for a dialog
    // whose contents grow with it).
    bool CreateIconDialog(wxWindow* parent, const wxString& title, UINT icon, long style);

    // Gives control id its tip, the shorthand expanded into the kit's
    // mark-up; a tip without the marks is shown as it is.
    void AddItemTip(int id, const wxString& tip);
    // The mark-up of control id's tip, empty when it has none.
    wxString GetItemTip(int id) const;
    CPPToolTip& GetToolTip() { return m_tooltip; }

    // The dialog's members bound to its controls.
    CDataExchange& Exchange() { return m_dx; }
    // The members into the controls (as the dialog opens).
    void ExchangeIn();
    // The controls into the members (on OK); FALSE, members untouched,
    // after the message for a number outside its range.
    BOOL ExchangeOut();

    // Cancel and the OK button, the default, at the foot of sizer in the
    // desktop's order (GTK's: OK last, on the right); the dialog takes
    // sizer and fits it.
    void FitWithOkCancel(wxSizer* sizer);
    // The two buttons alone, in the toolkit's order (Cancel left of OK), OK
    // the default; their captions when the dialog names them otherwise.
    wxSizer* MakeOkCancel(const wxString& okText = wxS("确定"), const wxString& cancelText = wxS("取消"));

    // Ends the dialog with code, shown modally or not.
    void EndWith(int code);

    // Shows or hides the dialog; as it shows, the focus goes to its first
    // control that leaves Enter and Esc to it, unless the dialog's own code
    // has put the focus on one of its controls already.
    bool Show(bool show = true) override;

    // The rules' checks on OK: FALSE after the first refusal is told, with
    // its own caption, and the focus is on the control it names.
    BOOL CheckApply(const CPageRules& rules, CPageValues& values);

protected:
    // Shows a refusal; a test dialog answers it itself.
    virtual void ShowMessage(const wxString& message);
    // A refusal of the rules, with its caption.
    virtual void ShowRefusal(const wxString& message, const wxString& caption);

private:
    // GTK opens a window with the focus on the first widget it can focus (a
    // sheet's tabs, a multi-line edit, a list whose first row it then
    // chooses), or on none, and the window manager may focus the window
    // before or after the program chooses: the first control that leaves
    // Enter and Esc to the dialog takes the focus before GTK can choose, as
    // a dialog manager gives it.
    void OnShowFocus(wxShowEvent& event);
    // The control given the focus, if any.
    wxWindow* FocusFirstControl();
    bool FocusInside() const;
    // GTK gives Enter to a focused check box, radio button or drop-down
    // list, which takes it for itself: Enter there presses the default
    // button, as a person expects of a dialog.
    void OnCharHookEnter(wxKeyEvent& event);

    CPPToolTip m_tooltip;
    CDataExchange m_dx;
};
