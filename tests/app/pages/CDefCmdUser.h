#pragma once
// A scripted user of the user-command dialog: real widgets on the display,
// clicked with the mouse and typed into with the keyboard where the text
// can be typed (ASCII), set as a paste would set it otherwise. A button
// whose handler opens a modal sheet is pressed through its own event, so
// the sheet's driver runs outside any event loop of the click.
#include <pages/CDefCmdDlg.h>
#include <kit/CUIPropertySheet.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <string>
#include <vector>

class wxTextCtrl;

class CDefCmdUser
{
public:
    static void Settle(int rounds = 10);
    // A mouse click at the control's middle.
    static void Click(wxWindow* control);
    // Waits until the pointer is over control's window: one the window
    // manager has not yet put above its owner is covered, and a click would
    // land on the owner.
    static bool PointerOver(wxWindow* control);
    // The button's own click, as its handler gets it from a mouse click.
    static void Press(wxWindow* button);
    // Keys typed into edit: ASCII, a line feed as the Enter key.
    static void Type(wxTextCtrl* edit, const std::string& keys);
    // The list's row picked as a click does.
    static void Select(CDefCmdDlg& dialog, int row);

    static wxWindow* Control(wxWindow& window, int id) { return window.FindWindow(id); }
    static wxTextCtrl* Edit(wxWindow& window, int id);
    static std::vector<std::wstring> ListedNames(CDefCmdDlg& dialog);

    // A sheet driver: name (unless null: left as proposed), the description
    // set, the body typed on the second page, then OK.
    static CDefCmdDlg::SheetDriver Fill(const wchar_t* name, const std::wstring& description,
                                        const std::string& bodyKeys);
};

// Answers a message box with code, noting its text and caption.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox>
{
public:
    ExpectBox(int code, wxString* message, wxString* caption = nullptr)
        : m_code(code), m_message(message), m_caption(caption)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_message = dialog->GetMessage();
        if (m_caption)
            *m_caption = dialog->GetCaption();
        return m_code;
    }

private:
    int m_code;
    wxString* m_message;
    wxString* m_caption;
};
