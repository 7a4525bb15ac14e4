/*
 * Drives the user-command dialog's real widgets as a user would. Click moves the simulated pointer
 * to a control's middle, waits through PointerOver until the display server puts the pointer over
 * that control's top-level window, then clicks. Type clicks a text control and sends its text line
 * by line, with the Enter key between lines. Press and Select build the control's own command
 * event and process it directly. Settle pumps the application's events between steps. Fill returns
 * a closure that fills a sheet's two pages and clicks OK once the sheet is showing.
 */
#include "CDefCmdUser.h"
#include "CScreenShot.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <pages/CDefCmdPage1.h>
#include <pages/CDefCmdPage2.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Each round handles pending events (Yield with onlyIfNeeded set, so a nested call is tolerated),
// runs idle handlers, then sleeps 10 ms; the default of 10 rounds waits at least 100 ms.
void CDefCmdUser::Settle(int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
}

void CDefCmdUser::Click(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsShownOnScreen());
    ASSERT_TRUE(control->IsEnabled()) << control->GetLabel();
    wxUIActionSimulator sim;
    const wxRect rect = control->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    // The motion events must reach the toolkit before the pointer's position is checked.
    Settle(5);
    // A miss is only recorded, so the click is still sent and the test goes on.
    EXPECT_TRUE(PointerOver(control)) << control->GetLabel();
    sim.MouseClick();
    Settle();
}

bool CDefCmdUser::PointerOver(wxWindow* control)
{
    // The GdkWindow of the control's top-level frame; child windows are mapped up to their top
    // level before being compared with it.
    GdkWindow* window = gtk_widget_get_window(wxGetTopLevelParent(control)->GetHandle());
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    // Asked of the display server, which knows the stacking.
    return CScreenShot::WaitFor(
        [&] {
            // The window under the pointer may be a child GdkWindow, so its top level is compared;
            // a null result (pointer over nothing of ours) counts as not over.
            GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
            return under && gdk_window_get_toplevel(under) == window;
        },
        5000);
}

void CDefCmdUser::Press(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsShownOnScreen());
    ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
    // ProcessEvent runs the handler synchronously, so a modal sheet opened by the handler has
    // closed before Press returns.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void CDefCmdUser::Type(wxTextCtrl* edit, const std::string& keys)
{
    ASSERT_NE(edit, nullptr);
    Click(edit);
    edit->SetFocus();
    edit->SetInsertionPointEnd();
    Settle(5);
    wxUIActionSimulator sim;
    std::string line;
    // Sends the collected characters as one Text call, skipping an empty line; for example,
    // "ab\ncd" becomes Text("ab"), Enter, Text("cd").
    auto flush = [&] {
        if (!line.empty())
            sim.Text(line.c_str());
        line.clear();
        Settle(3);
    };
    for (char c : keys)
    {
        if (c != '\n')
        {
            line += c;
            continue;
        }
        flush();
        sim.Char(WXK_RETURN);
        Settle(3);
    }
    flush();
    Settle();
}

wxTextCtrl* CDefCmdUser::Edit(wxWindow& window, int id)
{
    // Null when no window has this id under window, or when that window is not a text control.
    return dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
}

// Setting the selection from code raises no event in wxWidgets, so the list event a click would
// send is built and processed by hand.
void CDefCmdUser::Select(CDefCmdDlg& dialog, int row)
{
    // The control with IDC_COMMAND must be a wxListBox; the static_cast does not check this.
    auto* list = static_cast<wxListBox*>(dialog.FindWindow(CDefCmdDlg::IDC_COMMAND));
    list->SetSelection(row);
    wxCommandEvent picked(wxEVT_LISTBOX, CDefCmdDlg::IDC_COMMAND);
    picked.SetEventObject(list);
    picked.SetInt(row);
    list->GetEventHandler()->ProcessEvent(picked);
}

std::vector<std::wstring> CDefCmdUser::ListedNames(CDefCmdDlg& dialog)
{
    auto* list = static_cast<wxListBox*>(dialog.FindWindow(CDefCmdDlg::IDC_COMMAND));
    std::vector<std::wstring> names;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        names.push_back(list->GetString(i).ToStdWstring());
    return names;
}

CDefCmdDlg::SheetDriver CDefCmdUser::Fill(const wchar_t* name, const std::wstring& description,
                                          const std::string& bodyKeys)
{
    // A null name leaves setName false, and the empty newName is then never used.
    const std::wstring newName = name ? name : L"";
    const bool setName = name != nullptr;
    // Everything is captured by value because the closure runs later, once the sheet is up.
    return [=](CUIPropertySheet& sheet) {
        Settle();
        wxWindow* names = sheet.GetNotebook()->GetPage(0);
        if (setName)
            Edit(*names, CDefCmdPage1::IDC_NAME)->SetValue(newName);
        Edit(*names, CDefCmdPage1::IDC_DESCRIPTION)->SetValue(description);
        // The body is on the second page, which must be selected before its control can take keys.
        ASSERT_TRUE(sheet.SelectPage(1));
        Settle();
        // An empty body is not typed at all, so the body keeps whatever text it had.
        if (!bodyKeys.empty())
            Type(Edit(*sheet.GetNotebook()->GetPage(1), CDefCmdPage2::IDC_BODY), bodyKeys);
        // OK is clicked with the mouse, like every other control the user touches.
        Click(sheet.FindWindow(wxID_OK));
    };
}
