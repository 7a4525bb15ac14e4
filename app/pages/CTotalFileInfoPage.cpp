/*
 * A wx property page for the three sheet-count templates. The constructor registers the data
 * exchange and the rules from CTotalInfoPageRules before any widget exists. BuildPage then lays
 * out the field notes and one editable combo per template under the ids those rules use.
 * OnInitDialog attaches the tips, and ShowMessage shows a refusal as an information box over the
 * page window.
 */
#include <pages/CTotalFileInfoPage.h>

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
using TR = CTotalInfoPageRules;
}

CTotalFileInfoPage::CTotalFileInfoPage() : CQEXPropertyPage(wxS("信息格式"))
{
    // Binding happens here, ahead of BuildPage, so the exchange knows each control id and field
    // before the controls are created.
    TR::Bind(Exchange());
    TR::AddRules(Rules());
}

void CTotalFileInfoPage::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("信息格式："));
    wxWindow* box = group->GetStaticBox();
    for (const wchar_t* note : TR::kFieldNotes)
        group->Add(new wxStaticText(box, wxID_ANY, note), 0, wxLEFT | wxRIGHT | wxTOP, 6);
    for (const TR::Template& line : TR::kTemplates)
    {
        // The item list is rebuilt for every line because the extra item differs. The "none" line
        // offers only the four common items, the "one" line adds "[TS]", and the "more" line adds
        // "[TS]～[TE]".
        wxArrayString items;
        for (const wchar_t* item : TR::kItems)
            items.Add(item);
        if (line.extraItem)
            items.Add(line.extraItem);
        group->Add(new wxStaticText(box, wxID_ANY, line.label), 0, wxLEFT | wxRIGHT | wxTOP, 6);
        // With wxCB_DROPDOWN the user may type a template that is not in the list.
        auto* combo = new wxComboBox(box, line.id, wxEmptyString, wxDefaultPosition, wxSize(300, -1), items,
                                     wxCB_DROPDOWN);
        // This caps typed text at the length CDataExchange works with.
        combo->SetMaxLength(CDataExchange::MaxText);
        group->Add(combo, 0, wxEXPAND | wxALL, 6);
    }
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);
}

void CTotalFileInfoPage::OnInitDialog()
{
    for (const TR::Template& line : TR::kTemplates)
        AddItemTip(line.id, line.tip);
}

void CTotalFileInfoPage::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}
