/*
 * Builds the second text search page as two boxes of condition rows from
 * CTextMeasurePageRules::kRows, each row laid out by CConditionRowCtrl. Fields and rules are bound
 * in the constructor, and tips are attached by id at dialog start.
 */
#include <pages/CBatEditTextPage2.h>

#include <pages/CConditionRowCtrl.h>

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace
{
using TM = CTextMeasurePageRules;

// Adds rows from first up to, but not including, end to a three-column grid whose third column
// grows.
void AddGroup(wxWindow* page, wxSizer* sizer, const wxString& caption, size_t first, size_t end)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, caption);
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(2);
    for (size_t i = first; i < end; ++i)
        CConditionRowCtrl::Add(group->GetStaticBox(), grid, TM::kRows[i]);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
}
}

CBatEditTextPage2::CBatEditTextPage2() : CQEXPropertyPage(wxS("查找条件二"))
{
    TM::Bind(Exchange());
    TM::AddRules(Rules());
}

void CBatEditTextPage2::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // All rows but the last are geometry conditions; the last alone is the colour condition. kRows
    // must hold at least one row, since size() - 1 on an empty table wraps to the largest size_t.
    AddGroup(page, sizer, wxS("几何参数："), 0, TM::kRows.size() - 1);
    AddGroup(page, sizer, wxS("颜色参数："), TM::kRows.size() - 1, TM::kRows.size());
    sizer->AddSpacer(8);
    page->SetSizer(sizer);
}

void CBatEditTextPage2::OnInitDialog()
{
    for (const TM::Tip& tip : TM::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatEditTextPage2::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
