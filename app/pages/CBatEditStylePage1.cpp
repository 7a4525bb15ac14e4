/*
 * Builds the style search page as two boxes of condition rows taken from
 * CStyleSearchPageRules::kRows. CConditionRowCtrl makes the controls for each row. Fields and
 * rules are bound in the constructor, and tips are attached by id at dialog start.
 */
#include <pages/CBatEditStylePage1.h>

#include <pages/CConditionRowCtrl.h>

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace
{
using SS = CStyleSearchPageRules;

// Adds rows from first up to, but not including, end to a three-column grid whose third column
// grows.
void AddGroup(wxWindow* page, wxSizer* sizer, const wxString& caption, size_t first, size_t end)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, caption);
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(2);
    for (size_t i = first; i < end; ++i)
        CConditionRowCtrl::Add(group->GetStaticBox(), grid, SS::kRows[i]);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
}
}

CBatEditStylePage1::CBatEditStylePage1() : CQEXPropertyPage(wxS("样式查找"))
{
    SS::Bind(Exchange());
    SS::AddRules(Rules());
}

void CBatEditStylePage1::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The first three rows go under text parameters and the rest under geometry, so kRows needs at
    // least three entries.
    AddGroup(page, sizer, wxS("文本参数："), 0, 3);
    AddGroup(page, sizer, wxS("几何参数："), 3, SS::kRows.size());
    sizer->AddSpacer(8);
    page->SetSizer(sizer);
}

void CBatEditStylePage1::OnInitDialog()
{
    for (const SS::Tip& tip : SS::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatEditStylePage1::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
