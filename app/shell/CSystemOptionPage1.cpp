/*
 * Adds the start page's tip-reset button after the table's options.
 */
#include <shell/CSystemOptionPage1.h>

#include <wx/button.h>
#include <wx/sizer.h>

CSystemOptionPage1::CSystemOptionPage1() : CSystemOptionPage(CSystemOptionRules::PageStart)
{
}

void CSystemOptionPage1::BuildMore(wxWindow* page, wxSizer* sizer)
{
    sizer->Add(new wxButton(page, CSystemOptionRules::IDC_RESET_TIPS, wxS("重置日积月累")), 0, wxALL, 8);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetTips(); }, CSystemOptionRules::IDC_RESET_TIPS);
}

void CSystemOptionPage1::OnResetTips()
{
    // A fresh CSystemParam writes at once, outside the exchange, so Cancel does not undo it.
    if (Ask(CSystemOptionRules::ResetQuestion, CSystemOptionRules::ResetCaption))
        CSystemParam().SetTipIndex(1);
}
