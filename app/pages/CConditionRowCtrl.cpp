/*
 * Creates a condition row's widgets in a three-column flex grid: the tick, a rule choice filled
 * with matching-rule labels, and a horizontal box. The box holds the value control and, for a
 * number condition, the start and end controls beside it. The controls take their ids from the
 * CConditionRow, so the row's bindings and rules reach them.
 */
#include <pages/CConditionRowCtrl.h>

#include <shared/CINMatchingCode.h>
#include <kit/CColorComboEx.h>
#include <ui/CDataExchange.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
// The Edit kind, and any value outside the enum, reaches the plain text control after the switch.
wxWindow* ValueControl(wxWindow* box, int id, CConditionRow::ValueKind kind)
{
    switch (kind)
    {
    case CConditionRow::Color:
        return new CColorComboEx(box, id);
    case CConditionRow::Combo:
    {
        auto* combo = new wxComboBox(box, id, wxEmptyString, wxDefaultPosition, wxSize(60, -1), wxArrayString(),
                                     wxCB_DROPDOWN | wxCB_SORT);
        // The combo's typed text is capped at the data exchange's maximum length.
        combo->SetMaxLength(CDataExchange::MaxText);
        return combo;
    }
    case CConditionRow::Edit:
        break;
    }
    return new wxTextCtrl(box, id, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
}
}

wxArrayString CConditionRowCtrl::RuleLabels(BOOL textRules)
{
    wxArrayString labels;
    // Labels are added in code order, so a choice's index equals the matching code's index that
    // the list-index binding exchanges.
    for (int i = 0; i < CINMatchingCode::GetCount(textRules); ++i)
        labels.Add(CINMatchingCode::GetLabel(i, textRules));
    return labels;
}

void CConditionRowCtrl::Add(wxWindow* box, wxFlexGridSizer* grid, const CConditionRow& row)
{
    grid->Add(new wxCheckBox(box, row.checkId, row.label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxChoice(box, row.ruleId, wxDefaultPosition, wxDefaultSize, RuleLabels(row.TextRules())), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* place = new wxBoxSizer(wxHORIZONTAL);
    place->Add(ValueControl(box, row.valueId, row.kind), 1, wxALIGN_CENTER_VERTICAL);
    if (row.start)
    {
        place->Add(ValueControl(box, row.startId, row.kind), 1, wxALIGN_CENTER_VERTICAL);
        // The end control sits 4 pixels to the right of the start control.
        place->Add(ValueControl(box, row.endId, row.kind), 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    }
    grid->Add(place, 1, wxEXPAND);
}
