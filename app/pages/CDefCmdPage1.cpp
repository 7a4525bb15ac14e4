/*
 * Builds the "名称" page of the command-editing sheet: a name edit and a multi-line description edit
 * in one group, filled from m_strName and m_strDescription when the page starts. Leaving the page
 * and applying it both copy the edits back through TakeTexts. Only applying checks the name
 * against the non-empty rule set up in the constructor. Both check that the store can hold the
 * texts, and both answer FALSE after a message.
 */
#include <pages/CDefCmdPage1.h>

#include <pages/CDefCmdRules.h>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDefCmdPage1::CDefCmdPage1() : CQEXPropertyPage(wxS("名称"))
{
    // The page's only apply row: the kName field must not be empty, refused with kNoNameText
    // against IDC_NAME.
    CDefCmdRules::AddNameRules(m_apply, IDC_NAME);
}

void CDefCmdPage1::BuildPage(wxWindow* page)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("命令名称及说明："));
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxStaticText(box, wxID_ANY, wxS("命令名称：")), 0, wxLEFT | wxRIGHT | wxTOP, 6);
    // The name edit is kept as a member because OnInitDialog and TakeTexts use it directly; the
    // description edit is found by id each time.
    m_pNameEdit = new wxTextCtrl(box, IDC_NAME, wxEmptyString, wxDefaultPosition, page->FromDIP(wxSize(360, -1)));
    group->Add(m_pNameEdit, 0, wxEXPAND | wxALL, 6);
    group->Add(new wxStaticText(box, wxID_ANY, wxS("命令说明：")), 0, wxLEFT | wxRIGHT, 6);
    group->Add(new wxTextCtrl(box, IDC_DESCRIPTION, wxEmptyString, wxDefaultPosition, page->FromDIP(wxSize(360, 140)),
                              wxTE_MULTILINE),
               1, wxEXPAND | wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);
}

void CDefCmdPage1::OnInitDialog()
{
    AddItemTip(IDC_NAME, wxS("$1命令名称$2编辑命令时不允许重命名"));
    AddItemTip(IDC_DESCRIPTION, wxS("$1命令说明$2对命令功能的详细描述或说明"));
    wxWindow* page = GetPageWindow();
    // ChangeValue fills the edit without raising a text event; the name becomes read-only whenever
    // m_nReadOnly is nonzero.
    m_pNameEdit->ChangeValue(m_strName);
    m_pNameEdit->SetEditable(m_nReadOnly == 0);
    static_cast<wxTextCtrl*>(page->FindWindow(IDC_DESCRIPTION))->ChangeValue(m_strDescription);
}

// The body may be written before the name: only OK needs one.
BOOL CDefCmdPage1::OnKillActive()
{
    return TakeTexts(false);
}

BOOL CDefCmdPage1::OnApply()
{
    return TakeTexts(true);
}

BOOL CDefCmdPage1::TakeTexts(bool needName)
{
    wxWindow* page = GetPageWindow();
    // With no page window there are no edits to read, so the members stay as they are and the call
    // passes.
    if (!page)
        return TRUE;
    m_strName = m_pNameEdit->GetValue().ToStdWstring();
    m_strDescription = static_cast<wxTextCtrl*>(page->FindWindow(IDC_DESCRIPTION))->GetValue().ToStdWstring();
    CDefCmdRules values;
    values.SetText(CDefCmdRules::kName, m_strName);
    // -1 when no name is needed, so leaving the page with an empty name passes; on apply any index
    // from 0 up is the refusing row.
    const int refused = needName ? m_apply.CheckApply(values) : -1;
    if (refused >= 0)
    {
        const CPageRules::ApplyRow& row = m_apply.GetApplyRow(refused);
        ShowMessage(row.message, row.caption);
        m_pNameEdit->SetFocus();
        return FALSE;
    }
    // The name is checked before the description, so when both hold unstorable characters only the
    // name's problem is reported.
    const std::wstring problem =
        CDefCmdRules::StoreProblem({{L"命令名称", m_strName}, {L"命令说明", m_strDescription}});
    if (problem.empty())
        return TRUE;
    ShowMessage(problem, GetTitle());
    return FALSE;
}
