/*
 * Lays out the text filter page from CTextFilterPageRules tables. It has entity kind and match
 * checks, radio buttons for the entity space, and filters for layer, colour, style and height. The
 * constructor binds the fields and rules to the exchange, and OnInitDialog adds the tips. Controls
 * are found by their ids; none is kept as a member.
 */
#include <pages/CBatTxtReplacePage2.h>

#include <kit/CColorComboEx.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace
{
using TF = CTextFilterPageRules;

// One vertical column of check boxes for the half-open range from begin to end.
wxSizer* Checks(wxWindow* box, const TF::Check* begin, const TF::Check* end)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const TF::Check* check = begin; check != end; ++check)
        column->Add(new wxCheckBox(box, check->id, check->label), 0, wxBOTTOM, 4);
    return column;
}
}

CBatTxtReplacePage2::CBatTxtReplacePage2() : CQEXPropertyPage(wxS("文本过滤"))
{
    TF::Bind(Exchange());
    TF::AddRules(Rules());
}

void CBatTxtReplacePage2::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildKinds(page, sizer);
    BuildSpaces(page, sizer);
    BuildFilters(page, sizer);
    page->SetSizer(sizer);
}

void CBatTxtReplacePage2::BuildKinds(wxWindow* page, wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* kinds = new wxStaticBoxSizer(wxHORIZONTAL, page, wxS("实体选项："));
    // kKinds is split into two columns of two: entries 0 and 1, then 2 and 3. The table must hold
    // at least four entries.
    kinds->Add(Checks(kinds->GetStaticBox(), TF::kKinds.data(), TF::kKinds.data() + 2), 0, wxALL, 4);
    kinds->Add(Checks(kinds->GetStaticBox(), TF::kKinds.data() + 2, TF::kKinds.data() + 4), 0, wxALL, 4);
    row->Add(kinds, 0, wxEXPAND | wxRIGHT, 8);
    auto* matches = new wxStaticBoxSizer(wxVERTICAL, page, wxS("匹配条件："));
    matches->Add(Checks(matches->GetStaticBox(), TF::kMatches.data(), TF::kMatches.data() + TF::kMatches.size()), 0,
                 wxALL, 4);
    row->Add(matches, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
}

void CBatTxtReplacePage2::BuildSpaces(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, page, wxS("实体空间："));
    // Radio ids are IDC_SPACE_NONE plus the index, so the space ids must run consecutively in
    // kSpaces order. Only the first radio starts the group.
    for (size_t i = 0; i < TF::kSpaces.size(); ++i)
        group->Add(new wxRadioButton(group->GetStaticBox(), TF::IDC_SPACE_NONE + static_cast<int>(i), TF::kSpaces[i],
                                     wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                   0, wxALL, 4);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
}

// Layer and colour on one row, style and height on the next.
void CBatTxtReplacePage2::BuildFilters(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("常规条件："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, 6, 8);
    // Each filter takes two grid cells: its check box and an editable combo seeded from the
    // filter's items.
    auto addFilter = [&](const TF::Filter& filter) {
        grid->Add(new wxCheckBox(box, filter.checkId, filter.label), 0, wxALIGN_CENTER_VERTICAL);
        wxArrayString items;
        // Null entries are skipped, so a filter's item table can end early with nulls.
        for (const wchar_t* item : filter.items)
            if (item)
                items.Add(item);
        auto* combo = new wxComboBox(box, filter.valueId, wxEmptyString, wxDefaultPosition, wxSize(120, -1), items,
                                     wxCB_DROPDOWN | wxCB_SORT);
        combo->SetMaxLength(CDataExchange::MaxText);
        grid->Add(combo, 0, wxALIGN_CENTER_VERTICAL);
    };
    // Each call and the colour pair add two cells. In a four-column grid that is eight cells,
    // which fill two rows.
    addFilter(TF::kFilters[0]);
    grid->Add(new wxCheckBox(box, TF::IDC_HAS_COLOR, wxS("实体颜色")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new CColorComboEx(box, TF::IDC_COLOR), 0, wxALIGN_CENTER_VERTICAL);
    addFilter(TF::kFilters[1]);
    addFilter(TF::kFilters[2]);
    group->Add(grid, 0, wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
}

void CBatTxtReplacePage2::OnInitDialog()
{
    for (const TF::Tip& tip : TF::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatTxtReplacePage2::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
