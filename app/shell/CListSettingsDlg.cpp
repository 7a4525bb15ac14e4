/*
 * Builds the list settings dialog: a drop-down of counts and four check boxes, each tied by the
 * exchange to one of the five public members the frame presets. Create must run before the dialog
 * shows, since it makes the window, adds the controls, registers the exchange and binds the
 * handlers. When the dialog opens, the stored count is brought into the drop-down's range and
 * copied into the controls. Each click on the registration box reads the controls out, clears and
 * disables the path-conversion box when registration is off, and writes the result back. OK closes
 * the dialog only when the controls read out.
 */
#include <shell/CListSettingsDlg.h>

#include <shell/CListSettingsRules.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
struct STip
{
    int id;
    const wchar_t* text;
};

// Pairs each control, and the OK and Cancel buttons, with its tip. UpdateShellBoxes adds the whole
// table again each time it runs.
const STip kTips[] = {
    {CListSettingsDlg::IDC_RECENT_COUNT, L"$1显示的文件个数$2显示在最近文件列表中的最大文件个数"},
    {CListSettingsDlg::IDC_FULL_PATH, L"$1显示文件路径$2在菜单中显示文件路径，否则只显示文件名称"},
    {CListSettingsDlg::IDC_IMPORTED, L"$1包括读入文件$2读入文件时的文件名称也显示在最近文件列表中"},
    {CListSettingsDlg::IDC_SHELL_REGISTER,
     L"$1关联mop文件到批量处理系统$2文件关联后，双击mop后缀的文件，系统将自动用批量处理系统打开"},
    {CListSettingsDlg::IDC_PATH_VERBS, L"$1右键菜单$2在资源管理器右键菜单中增加路径转换功能"},
    {wxID_OK, L"$1确定$2确认当前设置并关闭窗口"},
    {wxID_CANCEL, L"$1取消$2放弃当前设置并关闭窗口"},
};
}

CListSettingsDlg::CListSettingsDlg(wxWindow* parent) : m_pParent(parent)
{
}

bool CListSettingsDlg::Create()
{
    if (!CreateIconDialog(m_pParent, wxS("文件列表设置")))
        return false;
    AddControls();
    // The drop-down's index stands for the count itself, because item i reads "i": index 5 is the
    // item "5".
    Exchange().AddComboIndex(IDC_RECENT_COUNT, &m_nRecentShown);
    Exchange().AddCheck(IDC_FULL_PATH, &m_bRecentFullPath);
    Exchange().AddCheck(IDC_IMPORTED, &m_bRecentImported);
    Exchange().AddCheck(IDC_SHELL_REGISTER, &m_bShellRegister);
    Exchange().AddCheck(IDC_PATH_VERBS, &m_bShellPathVerbs);
    Bind(wxEVT_INIT_DIALOG, &CListSettingsDlg::OnInitDialog, this);
    Bind(wxEVT_CHECKBOX, &CListSettingsDlg::OnShellRegister, this, IDC_SHELL_REGISTER);
    Bind(wxEVT_BUTTON, &CListSettingsDlg::OnOK, this, wxID_OK);
    return true;
}

void CListSettingsDlg::AddControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* recent = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("最近打开文件个数："));
    recent->Add(new wxStaticText(recent->GetStaticBox(), wxID_ANY, wxS("最近文件个数：")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 4);
    wxArrayString counts;
    // The loop includes its bound, so with MaxRecentShown at 15 the items run from "0" to "15",
    // sixteen in all, and each item's index equals its count.
    for (int i = 0; i <= CListSettingsRules::MaxRecentShown; ++i)
        counts.Add(wxString::Format(wxS("%d"), i));
    recent->Add(new wxChoice(recent->GetStaticBox(), IDC_RECENT_COUNT, wxDefaultPosition, wxDefaultSize, counts), 1,
                wxALL, 4);
    sizer->Add(recent, 0, wxEXPAND | wxALL, 8);

    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, wxS("选项："));
    wxWindow* box = options->GetStaticBox();
    options->Add(new wxCheckBox(box, IDC_FULL_PATH, wxS("显示文件完整路径")), 0, wxALL, 4);
    options->Add(new wxCheckBox(box, IDC_IMPORTED, wxS("包括读入列表文件")), 0, wxALL, 4);
    options->Add(new wxCheckBox(box, IDC_SHELL_REGISTER, wxS("关联mop文件到批量处理系统")), 0, wxALL, 4);
    options->Add(new wxCheckBox(box, IDC_PATH_VERBS, wxS("增加右键菜单“路径转换”")), 0, wxALL, 4);
    // The frame's bottom line is drawn inside the box: without room the last
    // check box would touch it.
    options->AddSpacer(4);
    sizer->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    FitWithOkCancel(sizer);
}

// A count written by hand outside the drop-down's items shows as the nearest
// item, which OK then returns.
void CListSettingsDlg::OnInitDialog(wxInitDialogEvent&)
{
    // A stored 40 becomes 15, and the member's default of -1 becomes 0, before ExchangeIn selects
    // that item.
    m_nRecentShown = CListSettingsRules::RecentShownItem(m_nRecentShown);
    ExchangeIn();
    UpdateShellBoxes();
}

void CListSettingsDlg::OnShellRegister(wxCommandEvent&)
{
    UpdateShellBoxes();
}

void CListSettingsDlg::UpdateShellBoxes()
{
    // The controls are read first, so the rule works on the boxes as the user sees them rather
    // than on stale members. ExchangeIn then writes the possibly cleared value back.
    ExchangeOut();
    for (const STip& tip : kTips)
        AddItemTip(tip.id, tip.text);
    // With registration unticked and the path box ticked, this gives FALSE, so unticking
    // registration also unticks the path box.
    m_bShellPathVerbs = CListSettingsRules::PathVerbs(m_bShellRegister, m_bShellPathVerbs);
    if (wxWindow* verbs = FindWindow(IDC_PATH_VERBS))
        verbs->Enable(CListSettingsRules::PathVerbsEnabled(m_bShellRegister));
    ExchangeIn();
}

void CListSettingsDlg::OnOK(wxCommandEvent&)
{
    // When ExchangeOut fails, the dialog stays open.
    if (ExchangeOut())
        EndWith(wxID_OK);
}
