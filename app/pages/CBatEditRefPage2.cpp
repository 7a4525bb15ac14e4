/*
 * Builds the reference change page as one static box per entry of CRefChangePageRules::kGroups.
 * Each box holds a tick and a pair of radios, then either the group's text fields or, for the
 * rotation group, a direction list and an angle combo. Fields and rules are bound in the
 * constructor. The layout reads every id and label from the rules tables, so a field added to
 * kTexts with a group's tick shows up in that group's box.
 */
#include <pages/CBatEditRefPage2.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using RC = CRefChangePageRules;

// Appends the full-width colon, so a label X is shown as X：.
wxString LabelText(const RC::TextField& text)
{
    return wxString(text.label) + wxS("：");
}
}

CBatEditRefPage2::CBatEditRefPage2(bool blockCaption)
    : CQEXPropertyPage(blockCaption ? wxS("块引用") : wxS("引用修改"))
{
    RC::Bind(Exchange());
    RC::AddRules(Rules());
}

void CBatEditRefPage2::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (const RC::Group& group : RC::kGroups)
        BuildGroup(page, sizer, group);
    sizer->AddSpacer(8);
    page->SetSizer(sizer);
}

// The tick, then its two radios on one row, then its values.
void CBatEditRefPage2::BuildGroup(wxWindow* page, wxSizer* sizer, const RC::Group& group)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, group.box);
    wxWindow* parent = box->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxCheckBox(parent, group.tickId, group.tickLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    // wxRB_GROUP on the first radio of each box starts a new group, so each radio excludes only
    // its own partner.
    for (int i = 0; i < 2; ++i)
        row->Add(new wxRadioButton(parent, group.radios[i], group.radioLabels[i], wxDefaultPosition, wxDefaultSize,
                                   i == 0 ? wxRB_GROUP : 0),
                 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    box->Add(row, 0, wxALL, 4);
    // The rotation group is recognised by its tick pointing at kRotate, compared by address rather
    // than by id.
    if (group.tick == &RC::kRotate)
        BuildRotation(parent, box);
    else
        BuildValues(parent, box, group);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
}

void CBatEditRefPage2::BuildValues(wxWindow* box, wxSizer* sizer, const RC::Group& group)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const RC::TextField& text : RC::kTexts)
    {
        // A field belongs to the box whose tick pointer it shares; a group that no field matches
        // gets an empty row.
        if (text.tick != group.tick)
            continue;
        row->Add(new wxStaticText(box, text.labelId, LabelText(text)), 0, wxALIGN_CENTER_VERTICAL);
        row->Add(new wxTextCtrl(box, text.id, wxEmptyString, wxDefaultPosition, wxSize(80, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    }
    // The fields of one group sit side by side on a single row, each with an 80-wide edit.
    sizer->Add(row, 0, wxALL, 4);
}

void CBatEditRefPage2::BuildRotation(wxWindow* box, wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString directions;
    for (const wchar_t* direction : RC::kDirections)
        directions.Add(direction);
    row->Add(new wxStaticText(box, RC::IDC_DIRECTION_LABEL, wxS("旋转方向：")), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxChoice(box, RC::IDC_DIRECTION, wxDefaultPosition, wxDefaultSize, directions), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    wxArrayString angles;
    for (const wchar_t* angle : RC::kAngles)
        angles.Add(angle);
    row->Add(new wxStaticText(box, RC::IDC_ANGLE_LABEL, wxS("旋转角度：")), 0, wxALIGN_CENTER_VERTICAL);
    // The combo is editable: a preset angle from kAngles can be picked or another typed, and typed
    // text is capped at MaxText.
    auto* angle = new wxComboBox(box, RC::IDC_ANGLE, wxEmptyString, wxDefaultPosition, wxSize(90, -1), angles);
    angle->SetMaxLength(CDataExchange::MaxText);
    row->Add(angle, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxALL, 4);
}

void CBatEditRefPage2::OnInitDialog()
{
    for (const RC::Tip& tip : RC::kTips)
        AddItemTip(tip.id, tip.text);
}

void CBatEditRefPage2::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
