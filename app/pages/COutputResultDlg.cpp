/*
 * Shows the dialog for the text file that results are written to, and its format. The file name
 * and format live in members that m_values lends to the rules under the rules' field names. The
 * format radios go through the exchange, while the name is copied by hand in UpdateData. OK reads
 * the controls, runs the rules, asks before replacing a typed file that exists, and only then
 * closes.
 */
#include <pages/COutputResultDlg.h>

#include <pages/COutputResultRules.h>
#include <kit/CQEXIconFileDlg.h>
#include <base/CFilePath.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

COutputResultDlg::COutputResultDlg(wxWindow* parent) : m_pParent(parent)
{
    // Registered under the names COutputResultRules uses, so its rules read these members through
    // m_values.
    m_values.AddText(COutputResultRules::kFileName, &m_strFileName);
    m_values.AddInt(COutputResultRules::kFormat, &m_nFormat);
    COutputResultRules::AddRules(m_rules);
}

bool COutputResultDlg::Create()
{
    // On failure no control is built and no handler is bound.
    if (!CreateIconDialog(m_pParent, wxS("输出结果信息")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* file = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("输出文件："));
    wxStaticBox* fileBox = file->GetStaticBox();
    file->Add(new wxStaticText(fileBox, wxID_ANY, wxS("文件名称：")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_pFileName = new wxTextCtrl(fileBox, COutputResultRules::IDC_FILE_NAME, wxEmptyString, wxDefaultPosition,
                                 wxSize(FromDIP(220), -1));
    file->Add(m_pFileName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    file->Add(new wxButton(fileBox, COutputResultRules::IDC_CHOOSE_FILE, wxS("选择文件")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 4);
    sizer->Add(file, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* format = new wxStaticBoxSizer(wxVERTICAL, this, wxS("输出格式："));
    wxStaticBox* formatBox = format->GetStaticBox();
    format->Add(new wxRadioButton(formatBox, COutputResultRules::IDC_FORMAT_RESULT, wxS("结果信息"),
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
                0, wxALL, 4);
    format->Add(new wxRadioButton(formatBox, COutputResultRules::IDC_FORMAT_NAME, wxS("文件名称+结果信息")), 0,
                wxALL, 4);
    format->Add(new wxRadioButton(formatBox, COutputResultRules::IDC_FORMAT_PATH,
                                  wxS("文件路径+文件名称+结果信息")),
                0, wxALL, 4);
    sizer->Add(format, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    FitWithOkCancel(sizer);

    // The file name goes by hand (UpdateData): the exchange's text rows stop
    // at the registry's 259 characters, and a path cut short names another
    // file.
    Exchange().AddRadio({COutputResultRules::IDC_FORMAT_RESULT, COutputResultRules::IDC_FORMAT_NAME,
                         COutputResultRules::IDC_FORMAT_PATH},
                        0, &m_nFormat);
    // On init, the members are loaded into the controls and the tips are added.
    Bind(wxEVT_INIT_DIALOG, &COutputResultDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &COutputResultDlg::OnChooseFile, this, COutputResultRules::IDC_CHOOSE_FILE);
    Bind(wxEVT_BUTTON, &COutputResultDlg::OnOK, this, wxID_OK);
    return true;
}

void COutputResultDlg::AddTips()
{
    AddItemTip(COutputResultRules::IDC_FILE_NAME, wxS("$1输出文件名称$2输出文件的名称（含路径），后缀始终为txt"));
    AddItemTip(COutputResultRules::IDC_CHOOSE_FILE, wxS("$1选择输出文件$2在新界面上选择输出文件，后缀始终为txt"));
    AddItemTip(COutputResultRules::IDC_FORMAT_RESULT, wxS("$1只输出结果信息$2只输出处理后的结果信息到文本文件"));
    AddItemTip(COutputResultRules::IDC_FORMAT_NAME,
               wxS("$1输出文件名称和结果信息$2只输出文件名称和处理后的结果信息到文本文件"));
    AddItemTip(COutputResultRules::IDC_FORMAT_PATH,
               wxS("$1输出文件路径、名称和结果信息$2输出含路径的文件名称和处理后的结果信息到文本文件"));
    AddItemTip(wxID_OK, wxS("$1确定$2关闭本对话框并执行输出文件"));
    AddItemTip(wxID_CANCEL, wxS("$1取消$2关闭本对话框并放弃输出文件"));
}

void COutputResultDlg::UpdateData(bool fromControls)
{
    if (fromControls)
    {
        // The radios are read first through the exchange, then the name straight from the text
        // control.
        ExchangeOut();
        m_strFileName = m_pFileName->GetValue().ToStdWstring();
        return;
    }
    ExchangeIn();
    // ChangeValue sets the text without sending a text-changed event.
    m_pFileName->ChangeValue(m_strFileName);
}

void COutputResultDlg::OnInitDialog(wxInitDialogEvent&)
{
    UpdateData(false);
    AddTips();
}

void COutputResultDlg::OnChooseFile(wxCommandEvent&)
{
    // Read first, so a format chosen before the file survives.
    UpdateData(true);
    // wxFD_OVERWRITE_PROMPT makes the chooser itself ask before an existing file is picked.
    CQEXIconFileDlg chooser(ProgramIcon, FALSE, wxS("txt"), wxEmptyString, wxFD_OVERWRITE_PROMPT,
                            wxS("结果信息文件(*.txt)|*.txt||"), this);
    chooser.SetMessage(wxS("保存结果信息"));
    if (chooser.ShowModal() != wxID_OK)
        return;
    // The chooser already asked about overwriting this path, so it is remembered in m_strAskedName
    // and MayReplace does not ask again.
    m_strFileName = chooser.GetPath().ToStdWstring();
    m_strAskedName = m_strFileName;
    UpdateData(false);
}

void COutputResultDlg::OnOK(wxCommandEvent&)
{
    UpdateData(true);
    // A failing rule or a refused replacement leaves the dialog open with the values already read.
    if (CheckApply(m_rules, m_values) && MayReplace())
        EndWith(wxID_OK);
}

// The chooser asks before a file it gives is replaced; a name typed by hand
// over a file that is there, a list file say, is asked about here.
bool COutputResultDlg::MayReplace()
{
    // There is no question when the name is the one the chooser gave, or when nothing exists at
    // it; otherwise the answer of ConfirmReplace decides.
    if (m_strFileName == m_strAskedName || !CFilePath::ExistsNoFollow(m_strFileName))
        return true;
    return CQEXIconFileDlg::ConfirmReplace(m_strFileName, GetTitle(), this);
}
