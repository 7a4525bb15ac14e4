/*
 * Builds one page of the system settings sheet from CSystemOptionRules' table. The constructor
 * ties the page's controls to its exchange and enabling rules. BuildPage creates the controls in
 * table order, then lets a subclass's BuildMore add its own. ReadOptions and WriteOptions move the
 * values between the store and the exchange.
 */
#include <shell/CSystemOptionPage.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Page numbers count from 1, so page 1 takes kTitles[0]; a number outside 1 to PageCount makes
// at() throw.
CSystemOptionPage::CSystemOptionPage(int page)
    : CQEXPropertyPage(CSystemOptionRules::kTitles.at(page - 1)), m_nPage(page)
{
    // Binding comes before any control exists, so the exchange already knows the page's fields
    // when ReadOptions fills it.
    CSystemOptionRules::Bind(m_nPage, Exchange());
    CSystemOptionRules::AddRules(m_nPage, Rules());
}

void CSystemOptionPage::ReadOptions(const CSystemParam& param)
{
    CSystemOptionRules::CopyIn(param, Exchange());
}

void CSystemOptionPage::WriteOptions(const CSystemParam& param) const
{
    CSystemOptionRules::CopyOut(Exchange(), param);
}

void CSystemOptionPage::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (const CSystemOptionRules::Option& option : CSystemOptionRules::kOptions)
        if (option.page == m_nPage)
            BuildOption(page, sizer, option);
    BuildMore(page, sizer);
    sizer->AddSpacer(8);
    // Wide enough for the five tabs side by side.
    sizer->SetMinSize(page->FromDIP(wxSize(400, -1)));
    page->SetSizer(sizer);
}

void CSystemOptionPage::BuildOption(wxWindow* page, wxSizer* sizer, const CSystemOptionRules::Option& option)
{
    // Color rows get nothing here; page five lays them out in its own BuildMore.
    switch (option.kind)
    {
    case CSystemOptionRules::Radio:
    {
        // A rule above each group: GTK sizes a group box short until it is
        // shown, and a page made after the sheet was fitted would be cut.
        sizer->Add(new wxStaticLine(page), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
        auto* group = new wxBoxSizer(wxVERTICAL);
        // wxRB_GROUP on the first radio starts a new group. The later radios and the extra one
        // created after the loop join it, and that extra one is left out of the sizer.
        for (int i = 0; i < option.RadioCount(); ++i)
            group->Add(new wxRadioButton(page, option.ids[i], option.texts[i], wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0),
                       0, wxTOP, 4);
        // Checked, hidden, for a stored value no radio stands for.
        new wxRadioButton(page, option.noneId, wxEmptyString);
        sizer->Add(group, 0, wxLEFT | wxRIGHT, 12);
        break;
    }
    case CSystemOptionRules::Integer:
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The label has its own id so that an enabling rule can grey it together with its edit.
        row->Add(new wxStaticText(page, option.labelId, option.label), 0, wxALIGN_CENTER_VERTICAL);
        row->Add(new wxTextCtrl(page, option.ids[0], wxEmptyString, wxDefaultPosition, wxSize(80, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        sizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 8);
        break;
    }
    case CSystemOptionRules::Check:
        sizer->Add(new wxCheckBox(page, option.ids[0], option.texts[0]), 0, wxLEFT | wxRIGHT | wxTOP, 8);
        break;
    case CSystemOptionRules::Color:
        break;
    }
}

bool CSystemOptionPage::Ask(const wxString& question, const wxString& caption)
{
    // The box is parented to the page window, and only the Yes button counts as true.
    return wxMessageBox(question, caption, wxYES_NO | wxICON_QUESTION, GetPageWindow()) == wxYES;
}
