/*
 * Builds the run-command dialog's controls in code, ties each control id to a profile field
 * through the data exchange, and judges the values with the rules CRunCommandRules adds. The init
 * handler fills the controls from the exchange, and the handlers that act on values first read the
 * controls back with FromControls, so the exchange holds what is on screen. A chosen load file is
 * stored only after ChosenFileProblem passes it, and OK closes the dialog only when CheckApply
 * refuses no row.
 */
#include <pages/CRunCommandDlg.h>

#include <shared/RunCmdProfile.h>
#include <kit/CQEXIconFileDlg.h>

#include <ui/CLabelBreaker.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

const wchar_t* const CRunCommandDlg::kFileFilter =
    L"ObjectARX文件(*.arx)|*.arx|AutoLISP文件(*.lsp)|*.lsp|VBA 文件 (*.dvb)|*.dvb|ObjectDBX 文件 (*.dbx)|*.dbx|"
    L"Visual LISP 可执行文件 (*.vlx)|*.vlx|快速加载 AutoLISP 格式 (*.fas)|*.fas||";

// Bindings and rules are registered before Create and refer to controls only by id, which
// BuildControls later gives the windows it creates.
CRunCommandDlg::CRunCommandDlg(wxWindow* parent) : m_pParent(parent)
{
    CDataExchange& dx = Exchange();
    dx.AddCheck(IDC_LOADFILE, kRunCmdProfile.Field(L"LoadFile"));
    dx.AddText(IDC_FILENAME, kRunCmdProfile.Field(L"FileName"));
    dx.AddText(IDC_COMMAND, kRunCmdProfile.Field(L"Command"));
    dx.AddCheck(IDC_SAVEFILE, kRunCmdProfile.Field(L"SaveFile"));
    CRunCommandRules::AddRules(m_rules);
}

bool CRunCommandDlg::Create()
{
    // If the base dialog cannot be created, no control is built and no handler bound, and the
    // caller gets false.
    if (!CreateIconDialog(m_pParent, wxS("批量运行命令")))
        return false;
    BuildControls();
    // Handlers are bound only once the controls exist, so the init handler finds every id it
    // exchanges.
    Bind(wxEVT_INIT_DIALOG, &CRunCommandDlg::OnInitDialog, this);
    Bind(wxEVT_CHECKBOX, &CRunCommandDlg::OnLoadFileCheck, this, IDC_LOADFILE);
    Bind(wxEVT_BUTTON, &CRunCommandDlg::OnChooseLoadFile, this, IDC_CHOOSE);
    Bind(wxEVT_BUTTON, &CRunCommandDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CRunCommandDlg::OnCancel, this, wxID_CANCEL);
    return true;
}

void CRunCommandDlg::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* load = new wxStaticBoxSizer(wxVERTICAL, this, wxS("文件加载："));
    load->Add(new wxCheckBox(load->GetStaticBox(), IDC_LOADFILE, wxS("运行命令前先加载以下文件（仅限一个）")), 0,
              wxALL, 4);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    // The edit is read-only, so the path changes only through 选择, where ChosenFileProblem checks
    // it.
    file->Add(new wxTextCtrl(load->GetStaticBox(), IDC_FILENAME, wxEmptyString, wxDefaultPosition,
                             wxSize(FromDIP(320), -1), wxTE_READONLY),
              1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    file->Add(new wxButton(load->GetStaticBox(), IDC_CHOOSE, wxS("选择")), 0, wxALIGN_CENTER_VERTICAL);
    load->Add(file, 0, wxEXPAND | wxALL, 4);
    sizer->Add(load, 0, wxEXPAND | wxALL, 8);

    auto* run = new wxStaticBoxSizer(wxVERTICAL, this, wxS("运行命令："));
    auto* note = new wxStaticText(run->GetStaticBox(), wxID_ANY,
                                  wxS("在每个文档中运行以下命令宏，该命令不能带任何参数；如果需要运行多个命令或命令需要"
                                      "带参数，请参考“用户定制命令”。"));
    note->SetLabel(CLabelBreaker::Break(*note, note->GetLabel(), FromDIP(400)));
    run->Add(note, 0, wxALL, 4);
    run->Add(new wxTextCtrl(run->GetStaticBox(), IDC_COMMAND), 0, wxEXPAND | wxALL, 4);
    run->Add(new wxCheckBox(run->GetStaticBox(), IDC_SAVEFILE, wxS("保存图形文件修改（必须保证文件可以保存）")), 0,
             wxALL, 4);
    sizer->Add(run, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    FitWithOkCancel(sizer);
}

void CRunCommandDlg::OnInitDialog(wxInitDialogEvent&)
{
    // The controls get the profile values first, so UpdateControls then reads the real load tick
    // and enables the file edit and 选择 to match it.
    ExchangeIn();
    AddTips();
    UpdateControls();
}

void CRunCommandDlg::AddTips()
{
    AddItemTip(IDC_LOADFILE, wxS("$1系统自动加载文件$2本版本只支持加载一个文件"));
    AddItemTip(IDC_CHOOSE, wxS("$1选择被加载文件$2在新界面中选择加载文件"));
    AddItemTip(IDC_FILENAME, wxS("$1加载文件名称$2通过“选择”按钮选择被加载文件"));
    AddItemTip(IDC_COMMAND, wxS("$1运行命令$2支持lisp语句，详细说明请参考AutoCAD帮助"));
    AddItemTip(IDC_SAVEFILE, wxS("$1是否保存文件$2dwg图形文件关闭前是否需要保存"));
}

void CRunCommandDlg::UpdateControls()
{
    // Reading the controls first lets ApplyEnabling judge the tick as it is now, not as it was
    // when the dialog opened.
    Exchange().FromControls(this);
    m_rules.ApplyEnabling(Exchange(), m_controls);
}

void CRunCommandDlg::OnLoadFileCheck(wxCommandEvent&)
{
    UpdateControls();
}

void CRunCommandDlg::OnChooseLoadFile(wxCommandEvent&)
{
    // The controls are read before the chooser opens, so the ToControls at the end writes back the
    // command and ticks as the user left them, not stale values.
    Exchange().FromControls(this);
    CQEXIconFileDlg chooser(ProgramIcon, TRUE, wxS("lsp"), wxEmptyString, 0, kFileFilter, this);
    if (chooser.ShowModal() != wxID_OK)
        return;
    const std::wstring path = chooser.GetPath().ToStdWstring();
    const std::wstring problem = CRunCommandRules::ChosenFileProblem(path);
    if (!problem.empty())
    {
        ShowMessage(problem);
        return;
    }
    // A path that ChosenFileProblem refuses, such as one longer than MaxText, leaves the stored
    // path and the edit unchanged.
    Exchange().SetValue(kRunCmdProfile.Field(L"FileName"), path);
    Exchange().ToControls(this);
}

void CRunCommandDlg::OnOK(wxCommandEvent&)
{
    Exchange().FromControls(this);
    // A value of 0 or more is the index of the refused row, which selects both the message and the
    // control to focus; a negative value lets the dialog close with OK.
    const int refused = m_rules.CheckApply(Exchange());
    if (refused >= 0)
    {
        const CPageRules::ApplyRow& row = m_rules.GetApplyRow(refused);
        ShowMessage(row.message);
        // If no window has the row's id, the message is still shown and the dialog stays open.
        if (wxWindow* control = FindWindow(row.control))
            control->SetFocus();
        return;
    }
    EndWith(wxID_OK);
}

void CRunCommandDlg::OnCancel(wxCommandEvent&)
{
    EndWith(wxID_CANCEL);
}
