/*
 * Builds the layer and style change page in two boxes. Each box has a tick to change the value
 * with a name box, and a tick to create the target when it is missing. A missing layer is created
 * with a colour from a colour combo; a missing style takes its parameters from a grid of editable
 * combos built from kStyleCombos. Fields and rules are bound in the constructor, and every id
 * comes from CTextLayerStylePageRules.
 */
#include <pages/CBatEditTextPage3.h>

#include <kit/CColorComboEx.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using LS = CTextLayerStylePageRules;
}

CBatEditTextPage3::CBatEditTextPage3() : CQEXPropertyPage(wxS("修改参数一"))
{
    LS::Bind(Exchange());
    LS::AddRules(Rules());
}

void CBatEditTextPage3::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildLayer(page, sizer);
    BuildStyle(page, sizer);
    page->SetSizer(sizer);
}

void CBatEditTextPage3::BuildLayer(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("实体图层："));
    wxWindow* box = group->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxCheckBox(box, LS::IDC_EDIT_LAYER, wxS("修改单行文本的图层名称")), 0, wxALIGN_CENTER_VERTICAL);
    // The name box takes up the rest of the row after its checkbox.
    row->Add(new wxTextCtrl(box, LS::IDC_NEW_LAYER, wxEmptyString, wxDefaultPosition, wxSize(160, -1)), 1,
             wxLEFT, 8);
    group->Add(row, 0, wxEXPAND | wxALL, 4);
    row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxCheckBox(box, LS::IDC_AUTO_LAYER, wxS("指定图层不存在时，按指定颜色自动创建")), 0,
             wxALIGN_CENTER_VERTICAL);
    // Colour used when an absent layer is created.
    row->Add(new CColorComboEx(box, LS::IDC_LAYER_COLOR), 0, wxLEFT, 8);
    group->Add(row, 0, wxEXPAND | wxALL, 4);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
}

void CBatEditTextPage3::BuildStyle(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("文本样式："));
    wxWindow* box = group->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxCheckBox(box, LS::IDC_EDIT_STYLE, wxS("修改单行文本的文本样式")), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxTextCtrl(box, LS::IDC_NEW_STYLE, wxEmptyString, wxDefaultPosition, wxSize(160, -1)), 1,
             wxLEFT, 8);
    group->Add(row, 0, wxEXPAND | wxALL, 4);
    group->Add(new wxCheckBox(box, LS::IDC_AUTO_STYLE, wxS("指定文本样式不存在时，按以下参数自动创建")), 0, wxALL, 4);
    // Six columns hold three label and combo pairs per row, with four pixels between rows and six
    // between columns.
    auto* grid = new wxFlexGridSizer(6, 4, 6);
    for (const LS::StyleCombo& combo : LS::kStyleCombos)
    {
        grid->Add(new wxStaticText(box, combo.labelId, wxString(combo.label) + wxS("：")), 0, wxALIGN_CENTER_VERTICAL);
        wxArrayString items;
        // Null entries in combo.items are skipped, so a shorter list needs no separate count.
        for (const wchar_t* item : combo.items)
            if (item)
                items.Add(item);
        auto* edit = new wxComboBox(box, combo.id, wxEmptyString, wxDefaultPosition,
                                    wxSize(combo.id == LS::IDC_STYLE_FONT ? 150 : 100, -1), items, wxCB_DROPDOWN);
        edit->SetMaxLength(CDataExchange::MaxText);
        grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    }
    group->Add(grid, 0, wxALL, 4);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
}

void CBatEditTextPage3::OnInitDialog()
{
    for (const LS::Tip& tip : LS::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatEditTextPage3::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
