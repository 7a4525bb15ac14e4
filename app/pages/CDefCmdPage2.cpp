/*
 * Builds the "脚本" page: one multi-line, horizontally scrolling edit for the command body, filled
 * from m_strBody when the page starts. Leaving and applying the page both copy the edit into
 * m_strBody. Both refuse, with a message and focus back on the edit, when StoreProblem finds a
 * character the store cannot hold.
 */
#include <pages/CDefCmdPage2.h>

#include <pages/CDefCmdRules.h>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

CDefCmdPage2::CDefCmdPage2() : CQEXPropertyPage(wxS("脚本"))
{
}

void CDefCmdPage2::BuildPage(wxWindow* page)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("命令功能："));
    // Enter makes a new line of the body, never presses OK.
    group->Add(new wxTextCtrl(group->GetStaticBox(), IDC_BODY, wxEmptyString, wxDefaultPosition,
                              page->FromDIP(wxSize(360, 200)), wxTE_MULTILINE | wxHSCROLL),
               1, wxEXPAND | wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);
}

void CDefCmdPage2::OnInitDialog()
{
    AddItemTip(IDC_BODY, wxS("$1lisp描述语句$2必须符合lisp语法且不能定义函数"));
    static_cast<wxTextCtrl*>(GetPageWindow()->FindWindow(IDC_BODY))->ChangeValue(m_strBody);
}

BOOL CDefCmdPage2::OnKillActive()
{
    return TakeBody();
}

BOOL CDefCmdPage2::OnApply()
{
    return TakeBody();
}

BOOL CDefCmdPage2::TakeBody()
{
    wxWindow* page = GetPageWindow();
    // No page window yet: nothing to read, so the call passes.
    if (!page)
        return TRUE;
    auto* edit = static_cast<wxTextCtrl*>(page->FindWindow(IDC_BODY));
    m_strBody = edit->GetValue().ToStdWstring();
    // Unlike the name page there is no emptiness rule, so an empty body passes.
    const std::wstring problem = CDefCmdRules::StoreProblem({{L"命令功能", m_strBody}});
    if (problem.empty())
        return TRUE;
    ShowMessage(problem, GetTitle());
    edit->SetFocus();
    return FALSE;
}
