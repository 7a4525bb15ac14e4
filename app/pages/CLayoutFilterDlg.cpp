/*
 * A dialog that edits the paper-space layout filter: include or exclude, a comma-separated name
 * list, and the whole-word and case checks. The constructor binds the four public members to
 * control ids. Create builds the controls and hooks the handlers. The init handler copies the
 * members into the controls, and OK copies them back and closes the dialog. The caller sets the
 * members before showing the dialog and reads them after OK.
 */
#include <pages/CLayoutFilterDlg.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Members are bound by address, so ExchangeIn and ExchangeOut read and write them directly.
CLayoutFilterDlg::CLayoutFilterDlg(wxWindow* parent) : m_pParent(parent)
{
    CDataExchange& dx = Exchange();
    dx.AddCheck(IDC_EQUAL, &LayoutNameEuqal);
    dx.AddText(IDC_NAMES, &LayoutName);
    // Include is 0 and exclude is 1. Id 0 stands for no choice.
    dx.AddRadio({IDC_INCLUDE, IDC_EXCLUDE}, 0, &LayoutType);
    dx.AddCheck(IDC_ALPHA, &LayoutNameAlpha);
}

bool CLayoutFilterDlg::Create()
{
    // If the window cannot be made, nothing is built or bound.
    if (!CreateIconDialog(m_pParent, wxS("布局过滤规则")))
        return false;
    BuildControls();
    Bind(wxEVT_INIT_DIALOG, &CLayoutFilterDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CLayoutFilterDlg::OnOK, this, wxID_OK);
    return true;
}

void CLayoutFilterDlg::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* method = new wxStaticBoxSizer(wxVERTICAL, this, wxS("过滤方法："));
    wxWindow* box = method->GetStaticBox();
    // wxRB_GROUP starts the group, so include and exclude are mutually exclusive.
    method->Add(new wxRadioButton(box, IDC_INCLUDE, wxS("包括以下布局（只处理符合过滤规则布局）"), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP),
                0, wxALL, 4);
    method->Add(new wxRadioButton(box, IDC_EXCLUDE, wxS("排除以下布局（不处理符合过滤规则布局）")), 0, wxALL, 4);
    method->Add(new wxStaticText(box, wxID_ANY, wxS("布局名称：（多个名称间用西文逗号“,”隔开）")), 0,
                wxLEFT | wxRIGHT | wxTOP, 4);
    auto* names = new wxTextCtrl(box, IDC_NAMES, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(320), -1));
    // Caps the typed names at the exchange's text limit.
    names->SetMaxLength(CDataExchange::MaxText);
    method->Add(names, 0, wxEXPAND | wxALL, 4);
    sizer->Add(method, 0, wxEXPAND | wxALL, 8);

    auto* rule = new wxStaticBoxSizer(wxVERTICAL, this, wxS("过滤规则："));
    rule->Add(new wxCheckBox(rule->GetStaticBox(), IDC_EQUAL, wxS("全字匹配（名称必须完全相等）")), 0, wxALL, 4);
    rule->Add(new wxCheckBox(rule->GetStaticBox(), IDC_ALPHA, wxS("区分大小写（A369与a369不同）")), 0, wxALL, 4);
    sizer->Add(rule, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    FitWithOkCancel(sizer);
}

void CLayoutFilterDlg::OnInitDialog(wxInitDialogEvent&)
{
    // Runs at init, so values the caller set after construction show in the controls.
    ExchangeIn();
    AddItemTip(IDC_INCLUDE, wxS("$1包括规则布局$2只处理过滤规则指定布局"));
    AddItemTip(IDC_EXCLUDE, wxS("$1排除规则布局$2不处理过滤规则指定布局"));
    AddItemTip(IDC_NAMES, wxS("$1布局名称列表$2过滤规则布局名称列表，以逗号作分隔符号，符合AutoCAD命名规则"));
    AddItemTip(IDC_EQUAL, wxS("$1完全匹配$2布局名称与过滤规则必须完全相等才符合过滤规则"));
    AddItemTip(IDC_ALPHA, wxS("$1区分大小写$2布局名称与过滤规则中名称匹配时区分大小写"));
}

void CLayoutFilterDlg::OnOK(wxCommandEvent&)
{
    // A failed exchange leaves the dialog open.
    if (!ExchangeOut())
        return;
    // Only include with no names asks. Exclude with an empty list closes without asking.
    if (LayoutType == 0 && LayoutName.empty() && !AskEmptyInclude())
        return;
    EndWith(wxID_OK);
}

bool CLayoutFilterDlg::AskEmptyInclude()
{
    return wxMessageBox(wxS("按照当前过滤设置将没有符合条件的布局，是否需要继续？"), wxS("确认继续"),
                        wxYES_NO | wxICON_QUESTION, this) == wxYES;
}
