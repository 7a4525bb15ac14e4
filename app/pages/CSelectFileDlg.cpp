/*
 * A dialog that keeps its nine condition values in public members, which the caller presets and
 * reads back. It registers each member twice: under its find-setting name in m_values for the
 * rules, and under a control id in the data exchange for the widgets. UpdateData moves the members
 * to or from the controls, and every handler pulls the controls in first, so the rules judge what
 * is on screen. Ticking a box runs the enabling again, which also greys OK while no box is ticked;
 * OK applies the trimming rules and closes only when CheckApply accepts.
 */
#include <pages/CSelectFileDlg.h>

#include <pages/CSelectFileRules.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Only the name bindings for the rules are made here; the control-id bindings come in Create,
// after the groups are built. AddRules gets wxID_OK so that its fourth enable rule can reach the
// OK button.
CSelectFileDlg::CSelectFileDlg(wxWindow* parent) : m_pParent(parent)
{
    m_values.AddInt(CSelectFileRules::kHasFileName, &m_bHasFileName);
    m_values.AddText(CSelectFileRules::kFileName, &m_strFileName);
    m_values.AddInt(CSelectFileRules::kNameType, &m_nNameType);
    m_values.AddInt(CSelectFileRules::kHasFilePath, &m_bHasFilePath);
    m_values.AddText(CSelectFileRules::kFilePath, &m_strFilePath);
    m_values.AddInt(CSelectFileRules::kPathType, &m_nPathType);
    m_values.AddInt(CSelectFileRules::kHasInfoText, &m_bHasInfoText);
    m_values.AddText(CSelectFileRules::kInfoText, &m_strInfoText);
    m_values.AddInt(CSelectFileRules::kInfoTextType, &m_nInfoTextType);
    CSelectFileRules::AddRules(m_rules, wxID_OK);
}

bool CSelectFileDlg::Create()
{
    if (!CreateIconDialog(m_pParent, wxS("选择指定文件")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Each group takes its ids from CSelectFileRules, so the enable rules that list those ids
    // reach that group's label, edit and match list.
    AddGroup(sizer, wxS("文件名称："), CSelectFileRules::IDC_HAS_NAME, wxS("文件名称作为搜索条件（不含后缀）"),
             CSelectFileRules::IDC_NAME_LABEL, wxS("文件名称："), CSelectFileRules::IDC_NAME,
             CSelectFileRules::IDC_NAME_TYPE);
    AddGroup(sizer, wxS("文件路径："), CSelectFileRules::IDC_HAS_PATH, wxS("文件路径作为搜索条件（完整路径）"),
             CSelectFileRules::IDC_PATH_LABEL, wxS("文件路径："), CSelectFileRules::IDC_PATH,
             CSelectFileRules::IDC_PATH_TYPE);
    AddGroup(sizer, wxS("结果信息："), CSelectFileRules::IDC_HAS_INFO, wxS("结果信息作为搜索条件（文本方式）"),
             CSelectFileRules::IDC_INFO_LABEL, wxS("结果信息："), CSelectFileRules::IDC_INFO,
             CSelectFileRules::IDC_INFO_TYPE);
    FitWithOkCancel(sizer);

    CDataExchange& dx = Exchange();
    dx.AddCheck(CSelectFileRules::IDC_HAS_NAME, &m_bHasFileName);
    dx.AddText(CSelectFileRules::IDC_NAME, &m_strFileName);
    dx.AddComboIndex(CSelectFileRules::IDC_NAME_TYPE, &m_nNameType);
    dx.AddCheck(CSelectFileRules::IDC_HAS_PATH, &m_bHasFilePath);
    dx.AddText(CSelectFileRules::IDC_PATH, &m_strFilePath);
    dx.AddComboIndex(CSelectFileRules::IDC_PATH_TYPE, &m_nPathType);
    dx.AddCheck(CSelectFileRules::IDC_HAS_INFO, &m_bHasInfoText);
    dx.AddText(CSelectFileRules::IDC_INFO, &m_strInfoText);
    dx.AddComboIndex(CSelectFileRules::IDC_INFO_TYPE, &m_nInfoTextType);
    Bind(wxEVT_INIT_DIALOG, &CSelectFileDlg::OnInitDialog, this);
    // The three boxes share one handler, because any tick can change both its own group's enabling
    // and whether OK is enabled.
    for (int box : {CSelectFileRules::IDC_HAS_NAME, CSelectFileRules::IDC_HAS_PATH, CSelectFileRules::IDC_HAS_INFO})
        Bind(wxEVT_CHECKBOX, &CSelectFileDlg::OnConditionChanged, this, box);
    Bind(wxEVT_BUTTON, &CSelectFileDlg::OnOK, this, wxID_OK);
    return true;
}

void CSelectFileDlg::AddGroup(wxSizer* sizer, const wxString& title, int check, const wxString& checkText,
                              int label, const wxString& labelText, int edit, int kinds)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
    wxStaticBox* box = group->GetStaticBox();
    group->Add(new wxCheckBox(box, check, checkText), 0, wxALL, 4);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(box, label, labelText), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    line->Add(new wxTextCtrl(box, edit, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(220), -1)), 1,
              wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // An item's position is the combo index stored in the type members, so this order must match
    // the match kinds: 0 "*N*", 1 "*N", 2 "N*", 3 "N".
    const wxString items[] = {wxS("*N*"), wxS("*N"), wxS("N*"), wxS("N")};
    line->Add(new wxChoice(box, kinds, wxDefaultPosition, wxDefaultSize, 4, items), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 4);
    group->Add(line, 0, wxEXPAND);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
}

void CSelectFileDlg::AddTips()
{
    AddItemTip(CSelectFileRules::IDC_HAS_NAME, wxS("$1启用文件名搜索条件$2文件名称作搜索条件时不包含后缀"));
    AddItemTip(CSelectFileRules::IDC_NAME, wxS("$1查找字符$2文件名称及查找字符均不区分大小写"));
    AddItemTip(CSelectFileRules::IDC_NAME_TYPE, wxS("$1条件匹配方式$2查找文本位于文件名称中的位置"));
    AddItemTip(CSelectFileRules::IDC_HAS_PATH, wxS("$1启用文件路径搜索条件$2文件路径作搜索条件时不包含文件名称"));
    AddItemTip(CSelectFileRules::IDC_PATH, wxS("$1查找字符$2文件路径及查找字符均不区分大小写"));
    AddItemTip(CSelectFileRules::IDC_PATH_TYPE, wxS("$1条件匹配方式$2查找文本位于文件路径中的位置"));
    AddItemTip(CSelectFileRules::IDC_HAS_INFO, wxS("$1启用信息文本搜索条件$2信息作搜索条件时按文本方式"));
    AddItemTip(CSelectFileRules::IDC_INFO, wxS("$1查找字符$2信息文本及查找字符均不区分大小写"));
    AddItemTip(CSelectFileRules::IDC_INFO_TYPE, wxS("$1条件匹配方式$2查找文本位于信息文本中的位置"));
    AddItemTip(wxID_OK, wxS("$1确定$2关闭本对话框并按设置查找文件"));
    AddItemTip(wxID_CANCEL, wxS("$1排序说明$2关闭本对话框并放弃查找文件"));
}

// true runs ExchangeOut (controls to members); false runs ExchangeIn (members to controls).
void CSelectFileDlg::UpdateData(bool fromControls)
{
    if (fromControls)
        ExchangeOut();
    else
        ExchangeIn();
}

void CSelectFileDlg::OnInitDialog(wxInitDialogEvent&)
{
    UpdateData(false);
    AddTips();
    // A synthetic checkbox event runs the same enabling as a click. With the defaults (name
    // ticked, the other two not), only the name group and OK start enabled.
    wxCommandEvent changed(wxEVT_CHECKBOX);
    OnConditionChanged(changed);
}

void CSelectFileDlg::OnConditionChanged(wxCommandEvent&)
{
    UpdateData(true);
    // m_values reads the members, so the rules see the ticks that were just pulled from the
    // controls.
    m_rules.ApplyEnabling(m_values, m_controls);
}

void CSelectFileDlg::OnOK(wxCommandEvent&)
{
    UpdateData(true);
    // The apply rules can change the members: a search text of " dwg " is taken as "dwg".
    const BOOL accepted = CheckApply(m_rules, m_values);
    // The texts show as they are taken, also when the dialog stays open.
    UpdateData(false);
    // On a refusal the dialog stays open, showing the values as the rules left them.
    if (accepted)
        EndWith(wxID_OK);
}
