/*
 * Builds the first text search page. A row of checkboxes, one per kSpaces entry, picks where texts
 * are looked for. A box below it holds the condition rows from kRows, laid out by
 * CConditionRowCtrl. Fields and rules are bound in the constructor.
 */
#include <pages/CBatEditTextPage1.h>

#include <pages/CConditionRowCtrl.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace
{
using TS = CTextSearchPageRules;
}

CBatEditTextPage1::CBatEditTextPage1() : CQEXPropertyPage(wxS("查找条件一"))
{
    TS::Bind(Exchange());
    TS::AddRules(Rules());
}

void CBatEditTextPage1::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* spaces = new wxStaticBoxSizer(wxHORIZONTAL, page, wxS("查找范围："));
    // These are checkboxes, not radios, so several places can be searched at once.
    for (const TS::Check& space : TS::kSpaces)
        spaces->Add(new wxCheckBox(spaces->GetStaticBox(), space.id, space.label), 0, wxALL, 4);
    sizer->Add(spaces, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("文本参数："));
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    // In each condition row, the third column is the one that grows.
    grid->AddGrowableCol(2);
    for (const CConditionRow& row : TS::kRows)
        CConditionRowCtrl::Add(group->GetStaticBox(), grid, row);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);
}

void CBatEditTextPage1::OnInitDialog()
{
    for (const TS::Tip& tip : TS::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatEditTextPage1::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
