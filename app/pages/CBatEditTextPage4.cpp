/*
 * Builds the second text change page: a two-column grid with one checkbox and one value control
 * for each CTextChangePageRules::kChanges entry. Fields and rules are bound in the constructor,
 * and tips are attached by id at dialog start.
 */
#include <pages/CBatEditTextPage4.h>

#include <kit/CColorComboEx.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace
{
using TC = CTextChangePageRules;
}

CBatEditTextPage4::CBatEditTextPage4() : CQEXPropertyPage(wxS("修改参数二"))
{
    TC::Bind(Exchange());
    TC::AddRules(Rules());
}

void CBatEditTextPage4::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("修改项目："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    for (const TC::Change& change : TC::kChanges)
    {
        grid->Add(new wxCheckBox(box, change.checkId, change.label), 0, wxALIGN_CENTER_VERTICAL);
        // The colour change gets a colour combo at its natural width; every other change gets a
        // text box that fills the growable second column.
        if (change.valueId == TC::IDC_NEW_COLOR)
            grid->Add(new CColorComboEx(box, change.valueId), 0, wxALIGN_CENTER_VERTICAL);
        else
            grid->Add(new wxTextCtrl(box, change.valueId, wxEmptyString, wxDefaultPosition, wxSize(160, -1)), 1,
                      wxEXPAND);
    }
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);
}

void CBatEditTextPage4::OnInitDialog()
{
    for (const TC::Tip& tip : TC::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatEditTextPage4::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
