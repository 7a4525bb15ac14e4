/*
 * Builds the purge page from CPurgePageRules tables. It holds a grid of check boxes for the kinds,
 * a pass-count list with select-all and clear-all buttons, and a note with an icon. The
 * constructor binds the fields and rules to the exchange, and OnInitDialog adds the tips. Both
 * buttons go through OnTickAll, which changes every kind in the exchange at once and then shows
 * the result.
 */
#include <pages/CBatPurgePage1.h>

#include <kit/CResImage.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
constexpr int kNoteIcon = 21040;
}

CBatPurgePage1::CBatPurgePage1() : CQEXPropertyPage(wxS("文件清理"))
{
    CPurgePageRules::Bind(Exchange());
    CPurgePageRules::AddRules(Rules());
}

void CBatPurgePage1::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildKinds(page, sizer);
    BuildCount(page, sizer);
    BuildNote(page, sizer);
    page->SetSizer(sizer);
}

void CBatPurgePage1::BuildKinds(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("清理项目："));
    // Two rows by four columns, with six pixels between rows and sixteen between columns.
    auto* grid = new wxGridSizer(2, 4, 6, 16);
    for (const CPurgePageRules::Kind& kind : CPurgePageRules::kKinds)
        grid->Add(new wxCheckBox(group->GetStaticBox(), kind.id, kind.label));
    group->Add(grid, 0, wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
}

void CBatPurgePage1::BuildCount(wxWindow* page, wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // These controls are parented to the page itself, since this row sits outside any static box.
    row->Add(new wxStaticText(page, CPurgePageRules::IDC_COUNT_LABEL, wxS("清理次数（适用于非全部清理）：")), 0,
             wxALIGN_CENTER_VERTICAL);
    wxArrayString passes;
    // Each entry of kPasses becomes one item of the pass-count list, in table order.
    for (const wchar_t* pass : CPurgePageRules::kPasses)
        passes.Add(pass);
    row->Add(new wxChoice(page, CPurgePageRules::IDC_COUNT, wxDefaultPosition, wxDefaultSize, passes), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    row->AddStretchSpacer();
    row->Add(new wxButton(page, CPurgePageRules::IDC_SELECT_ALL, wxS("全选")), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxButton(page, CPurgePageRules::IDC_CLEAR_ALL, wxS("全弃")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    // Both buttons share OnTickAll; only the flag differs.
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTickAll(true); }, CPurgePageRules::IDC_SELECT_ALL);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTickAll(false); }, CPurgePageRules::IDC_CLEAR_ALL);
}

void CBatPurgePage1::BuildNote(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, page, wxS("说明："));
    wxWindow* box = group->GetStaticBox();
    const wxIcon icon = CResImage::LoadIcon(kNoteIcon);
    if (icon.IsOk())
        group->Add(new wxStaticBitmap(box, wxID_ANY, icon), 0, wxALL, 6);
    auto* note = new wxStaticText(box, wxID_ANY,
                                  wxS("    清理就是删除图形中未使用的命名项目，例如块定义、图层和文本样式等。"));
    group->Add(note, 1, wxALL | wxALIGN_CENTER_VERTICAL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
}

void CBatPurgePage1::OnInitDialog()
{
    for (const CPurgePageRules::Tip& tip : CPurgePageRules::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatPurgePage1::OnTickAll(bool tick)
{
    // Values edited on the page go to the exchange first, so they survive when ShowValues rewrites
    // every control after the kinds are ticked or cleared.
    UpdateControls();
    CPurgePageRules::TickAll(Exchange(), tick);
    ShowValues();
}
