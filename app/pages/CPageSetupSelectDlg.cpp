#include <pages/CPageSetupSelectDlg.h>

#include <pages/CPageSetupRules.h>

#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

CPageSetupSelectDlg::CPageSetupSelectDlg(wxWindow* parent) : m_pParent(parent)
{
}

bool CPageSetupSelectDlg::Create()
{
    if (!CreateIconDialog(m_pParent, wxS("选择页面设置"), ProgramIcon, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxS("页面设置列表："));
    m_pList = new wxListBox(group->GetStaticBox(), CPageSetupRules::IDC_SETUP_LIST, wxDefaultPosition,
                            FromDIP(wxSize(220, 180)), 0, nullptr, wxLB_SINGLE);
    group->Add(m_pList, 1, wxEXPAND | wxALL, 6);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    FitWithOkCancel(sizer);
    Bind(wxEVT_INIT_DIALOG, &CPageSetupSelectDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CPageSetupSelectDlg::OnOK, this, wxID_OK);
    return true;
}

void CPageSetupSelectDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_pList->Clear();
    m_pList->Append(CPageSetupRules::kDefaultSetup);
    int widest = 0;
    for (const std::wstring& name : m_names)
    {
        m_pList->Append(name);
        widest = std::max(widest, m_pList->GetTextExtent(name).x);
    }
    m_pList->SetSelection(0);
    // Wide enough for the longest name beside a scroll bar, so no name is cut.
    const int width = widest + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_pList) + FromDIP(24);
    if (width > m_pList->GetMinSize().x)
    {
        m_pList->SetMinSize(wxSize(width, m_pList->GetMinSize().y));
        GetSizer()->SetSizeHints(this);
    }
}

void CPageSetupSelectDlg::OnOK(wxCommandEvent&)
{
    const int chosen = m_pList->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    m_strChosen = m_pList->GetString(chosen).ToStdWstring();
    EndWith(wxID_OK);
}
