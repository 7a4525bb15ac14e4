#pragma once
#include <base/BaseTypes.h>
#include <ui/CToolBarStrip.h>

#include <wx/toolbar.h>

#include <functional>

// The main window's tool bar, loaded from a tool-bar strip: one button per
// command (its wx id), separators where the strip has them.
class CTSCToolBar : public wxToolBar
{
public:
    CTSCToolBar() = default;
    CTSCToolBar(wxWindow* parent, wxWindowID id, long style = wxTB_HORIZONTAL | wxTB_FLAT);

    // A command's prompt string: its hint, then after a line break the
    // button's tip.
    using PromptLookup = std::function<wxString(int commandId)>;

    // Replaces the buttons with strip's, each with the tip and the hint of
    // its prompt (the hint goes to the frame's status bar while the pointer
    // is on the button); FALSE for an empty strip.
    BOOL LoadToolBar(const CToolBarStrip& strip, const PromptLookup& prompt = PromptLookup());
    // Gives a button (a system command id) a drop-down arrow; wxWidgets sets
    // a tool's kind only when it is added, so the button is put back anew in
    // its place. FALSE when the bar has no such button.
    BOOL SetButtonDropDown(int commandId);

private:
    void TipTheArrow(int pos, const wxString& tip);
};
