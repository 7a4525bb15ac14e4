/*
 * Builds the catalog information page as two columns, with the frame regions on the left and the
 * catalog settings on the right. The constructor binds the fields of CCatalogPageRules to the
 * page's exchange and adds its rules. That binding only knows controls by id, so each control
 * built here takes its id from R. OnInitDialog then attaches the tips that R lists. No step in
 * this file checks or rejects a value.
 */
#include <pages/BatCatPage1.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using R = CCatalogPageRules;

// The binding and the rules are set up before BuildPage has made any control, so they can refer to
// controls only by id, never by pointer.
BatCatPage1::BatCatPage1() : CQEXPropertyPage(wxS("目录信息"))
{
    R::Bind(Exchange());
    R::AddRules(Rules());
}

void BatCatPage1::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    BuildRegions(page, sizer);
    BuildSettings(page, sizer);
    page->SetSizer(sizer);
}

void BatCatPage1::BuildRegions(wxWindow* page, wxSizer* sizer)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // One framed group per entry of kRegions, stacked in the left column in the order of that
    // table.
    for (const R::Region& region : R::kRegions)
    {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, page, region.group);
        wxWindow* box = group->GetStaticBox();
        // The grid has four columns and each pass adds two cells, so it holds two label and edit
        // pairs per row; four edits make two rows.
        auto* grid = new wxFlexGridSizer(4, 6, 8);
        for (size_t i = 0; i < region.edits.size(); ++i)
        {
            // A label gets the region's own id when labels[i] is nonzero, else wxID_ANY. labels
            // and kCornerLabels are indexed by the edit's position, so each needs at least as many
            // entries as edits.
            grid->Add(new wxStaticText(box, region.labels[i] ? region.labels[i] : wxID_ANY, R::kCornerLabels[i]), 0,
                      wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxTextCtrl(box, region.edits[i], wxEmptyString, wxDefaultPosition, wxSize(70, -1)));
        }
        group->Add(grid, 0, wxALL, 6);
        column->Add(group, 0, wxEXPAND | wxBOTTOM, 6);
    }
    sizer->Add(column, 0, wxEXPAND | wxALL, 8);
}

void BatCatPage1::BuildSettings(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("设置："));
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxStaticText(box, wxID_ANY, wxS("坐标相对原点：")), 0, wxLEFT | wxRIGHT | wxTOP, 6);
    wxArrayString corners;
    // The choice lists kCorners in order, so the index it selects is the corner's position in that
    // table.
    for (const wchar_t* corner : R::kCorners)
        corners.Add(corner);
    group->Add(new wxChoice(box, R::IDC_POSITION, wxDefaultPosition, wxDefaultSize, corners), 0, wxEXPAND | wxALL,
               6);
    for (const R::Check& check : R::kChecks)
        group->Add(new wxCheckBox(box, check.id, check.label), 0, wxALL, 6);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->Add(new wxStaticText(box, wxID_ANY, wxS("编号前缀：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(box, R::IDC_CODE, wxEmptyString, wxDefaultPosition, wxSize(90, -1)));
    grid->Add(new wxStaticText(box, wxID_ANY, wxS("起始页码：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(box, R::IDC_INDEX, wxEmptyString, wxDefaultPosition, wxSize(90, -1)));
    group->Add(grid, 0, wxALL, 6);
    group->Add(new wxStaticText(box, wxID_ANY, wxS("信息输出选项：")), 0, wxLEFT | wxRIGHT | wxTOP, 6);
    // wxRB_GROUP on the first button starts a group, so the two outputs exclude each other;
    // kOutputs needs at least two entries.
    group->Add(new wxRadioButton(box, R::IDC_TEXT, R::kOutputs[0], wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
               wxALL, 6);
    group->Add(new wxRadioButton(box, R::IDC_EXCEL, R::kOutputs[1]), 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    sizer->Add(group, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
}

void BatCatPage1::OnInitDialog()
{
    for (const R::Tip& tip : R::kTips)
        AddItemTip(tip.id, tip.text);
}
