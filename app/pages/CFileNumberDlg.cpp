/*
 * Shows the numbering dialog: template and start combos, digit-count and operation choices, a
 * pre-processing group and a live preview of m_strSample. The constructor ties each control to a
 * member through the data exchange, and each member to its profile name in m_values, which the
 * rules read. Typing and choosing redraw the preview straight from the controls. Only an operation
 * change and OK copy the controls into the members: the first to re-apply enabling, the second to
 * run the template checks before ending with OK.
 */
#include <pages/CFileNumberDlg.h>

#include <pages/CFileNumberRules.h>
#include <pages/CNumberedName.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// One tooltip per control id; the $1 and $2 markers in the text are handed to AddItemTip as they
// stand.
struct Tip
{
    int id;
    const wchar_t* text;
};

const Tip kTips[] = {
    {wxID_OK, L"$1确定$2关闭本对话框并按设置修改序号"},
    {wxID_CANCEL, L"$1排序说明$2关闭本对话框并放弃修改序号"},
    {CFileNumberDlg::IDC_TEMPLATE, L"$1序号模板$2序号模板方式，*表示序号"},
    {CFileNumberDlg::IDC_START, L"$1起始序号$2序号的起始值，必须为整数"},
    {CFileNumberDlg::IDC_WIDTH, L"$1序号的位数$2位数为2时，1表示为01"},
    {CFileNumberDlg::IDC_OPERATION, L"$1序号操作方式$2序号放置的位置或处理方式"},
    {CFileNumberDlg::IDC_MODE, L"$1操作前预处理$2序号添加操作前对文件名称进行预处理"},
    {CFileNumberDlg::IDC_PARAMETER, L"$1变量n$2参照预处理方式有不同的值意义"},
    {CFileNumberDlg::IDC_PREVIEW, L"$1效果预览$2文件修改后效果预览"},
};

// Copies the literals into the array form that wxChoice and wxComboBox take.
wxArrayString Items(std::initializer_list<const wchar_t*> texts)
{
    wxArrayString items;
    for (const wchar_t* text : texts)
        items.Add(text);
    return items;
}

// A label and its control on one row, with the control taking the spare width. labelId lets the
// pre-processing labels be found by id and disabled with their controls.
wxSizer* Row(wxWindow* parent, int labelId, const wchar_t* label, wxWindow* control)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, labelId, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 1, wxEXPAND);
    return row;
}
}

CFileNumberDlg::CFileNumberDlg(wxWindow* parent) : m_pParent(parent)
{
    // Width, operation and mode store choice indexes, not values; template, start and parameter
    // store text.
    CDataExchange& dx = Exchange();
    dx.AddComboText(IDC_TEMPLATE, &m_strTemplate);
    dx.AddComboText(IDC_START, &m_strStart);
    dx.AddComboIndex(IDC_WIDTH, &m_nWidth);
    dx.AddComboIndex(IDC_OPERATION, &m_nOperation);
    dx.AddComboIndex(IDC_MODE, &m_nMode);
    dx.AddText(IDC_PARAMETER, &m_strParameter);
    // These names are the fields the rules read: "Type" for the enabling row, "Temp" for the
    // template rows.
    m_values.AddInt(L"Type", &m_nOperation);
    m_values.AddText(L"Temp", &m_strTemplate);
    m_values.AddInt(L"Len", &m_nWidth);
    m_values.AddText(L"Start", &m_strStart);
    m_values.AddInt(L"PDType", &m_nMode);
    m_values.AddText(L"NVal", &m_strParameter);
    CFileNumberRules::AddEnableRules(m_rules);
    CFileNumberRules::AddTemplateRules(m_rules);
}

bool CFileNumberDlg::Create()
{
    // The controls need the dialog window as their parent, so they are built only after it exists.
    if (!CreateIconDialog(m_pParent, wxS("增加文件序号")))
        return false;
    BuildControls();
    BindEvents();
    return true;
}

std::wstring CFileNumberDlg::MakeNumberedName(const std::wstring& name, const std::wstring& templ, long long number,
                                              int width, int operation, int mode, const std::wstring& parameter)
{
    return CNumberedName::MakeNumberedName(name, templ, number, width, operation, mode, parameter);
}

void CFileNumberDlg::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Two columns, so the four rows fill two lines: template beside start, digit count beside
    // operation.
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    // wxCB_DROPDOWN lets the user type a template of their own besides the listed ones.
    grid->Add(Row(this, wxID_ANY, L"序号模板：",
                  new wxComboBox(this, IDC_TEMPLATE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 Items({L"*", L"N*", L"[*]", L"(*)", L"*-"}), wxCB_DROPDOWN)),
              1, wxEXPAND);
    grid->Add(Row(this, wxID_ANY, L"起始序号：",
                  new wxComboBox(this, IDC_START, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 Items({L"0", L"1", L"10", L"100"}), wxCB_DROPDOWN)),
              1, wxEXPAND);
    grid->Add(Row(this, wxID_ANY, L"序号位数：",
                  new wxChoice(this, IDC_WIDTH, wxDefaultPosition, wxDefaultSize,
                               Items({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}))),
              1, wxEXPAND);
    grid->Add(Row(this, wxID_ANY, L"操作方式：",
                  new wxChoice(this, IDC_OPERATION, wxDefaultPosition, wxDefaultSize,
                               Items({L"插入到前面", L"替换原名称", L"追加到后面"}))),
              1, wxEXPAND);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 8);
    // The profile keeps no longer text; a longer one would be cut unseen.
    for (int id : {IDC_TEMPLATE, IDC_START})
        dynamic_cast<wxComboBox*>(FindWindow(id))->SetMaxLength(CDataExchange::MaxText);

    // The static box gets its own id so the enabling rule can disable the whole group along with
    // its contents.
    auto* group = new wxStaticBoxSizer(
        new wxStaticBox(this, IDC_PREPROCESS_GROUP, wxS("操作前预处理（一个汉字算2个字符）：")), wxHORIZONTAL);
    wxWindow* box = group->GetStaticBox();
    group->Add(Row(box, IDC_MODE_LABEL, L"处理方式：",
                   new wxChoice(box, IDC_MODE, wxDefaultPosition, wxDefaultSize,
                                Items({L"无", L"删除前面n个字符", L"删除后面n个字符", L"保留前面n个字符",
                                       L"保留后面n个字符", L"删除前面到字符n", L"删除后面到字符n",
                                       L"保留前面到字符n", L"保留后面到字符n"}))),
               1, wxALL, 6);
    group->Add(Row(box, IDC_PARAMETER_LABEL, L"参数值n ：", new wxTextCtrl(box, IDC_PARAMETER)), 1, wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* preview = new wxStaticBoxSizer(wxVERTICAL, this, wxS("效果预览："));
    // wxST_NO_AUTORESIZE keeps the label's size fixed while the preview text changes length.
    preview->Add(new wxStaticText(preview->GetStaticBox(), IDC_PREVIEW, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxST_NO_AUTORESIZE),
                 0, wxEXPAND | wxALL, 6);
    sizer->Add(preview, 0, wxEXPAND | wxALL, 8);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxS("注意：用户必须保证重命名后的文件名称没有冲突，否则命令失败")), 0,
               wxLEFT | wxRIGHT, 8);

    FitWithOkCancel(sizer);
}

void CFileNumberDlg::BindEvents()
{
    Bind(wxEVT_INIT_DIALOG, &CFileNumberDlg::OnInitDialog, this);
    Bind(wxEVT_CHOICE, &CFileNumberDlg::OnSelchangeOperation, this, IDC_OPERATION);
    Bind(wxEVT_COMBOBOX, &CFileNumberDlg::OnSelchangeTemplate, this, IDC_TEMPLATE);
    Bind(wxEVT_COMBOBOX, &CFileNumberDlg::OnSelchangeStart, this, IDC_START);
    // Typing in these fields, or changing width or mode, redraws the preview only; unlike an
    // operation change, it does not re-apply enabling.
    for (int id : {IDC_TEMPLATE, IDC_START, IDC_PARAMETER})
        Bind(wxEVT_TEXT, &CFileNumberDlg::OnPreviewChange, this, id);
    for (int id : {IDC_WIDTH, IDC_MODE})
        Bind(wxEVT_CHOICE, &CFileNumberDlg::OnPreviewChange, this, id);
    Bind(wxEVT_BUTTON, &CFileNumberDlg::OnOK, this, wxID_OK);
    // Cancel takes nothing from the controls, so the members keep the values they held on entry.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndWith(wxID_CANCEL); }, wxID_CANCEL);
}

void CFileNumberDlg::OnInitDialog(wxInitDialogEvent&)
{
    // Members into controls first, so the enabling and preview set up below start from the stored
    // values.
    ExchangeIn();
    for (const Tip& tip : kTips)
        AddItemTip(tip.id, tip.text);
    // The handler ignores its event, so a default one serves; this call sets the first enabling
    // state and preview.
    wxCommandEvent none;
    OnSelchangeOperation(none);
}

void CFileNumberDlg::OnSelchangeOperation(wxCommandEvent&)
{
    // The enabling rule reads "Type" through m_values, which points at m_nOperation, so the
    // control must be copied into the member before the rule runs.
    TakeValues();
    m_rules.ApplyEnabling(m_values, m_controls);
    UpdatePreview();
}

void CFileNumberDlg::OnSelchangeTemplate(wxCommandEvent& event)
{
    PutSelection(event);
    UpdatePreview();
}

void CFileNumberDlg::OnSelchangeStart(wxCommandEvent& event)
{
    PutSelection(event);
    UpdatePreview();
}

void CFileNumberDlg::OnPreviewChange(wxCommandEvent&)
{
    UpdatePreview();
}

// The chosen item is not yet in the edit field when its selection changes
// on every toolkit; the preview reads the field.
void CFileNumberDlg::PutSelection(wxCommandEvent& event)
{
    auto* combo = dynamic_cast<wxComboBox*>(event.GetEventObject());
    // When the event leaves no item selected, the field keeps its text.
    if (combo && combo->GetSelection() != wxNOT_FOUND)
        combo->ChangeValue(combo->GetString(combo->GetSelection()));
}

void CFileNumberDlg::UpdatePreview()
{
    auto* templ = dynamic_cast<wxComboBox*>(FindWindow(IDC_TEMPLATE));
    auto* start = dynamic_cast<wxComboBox*>(FindWindow(IDC_START));
    auto* width = dynamic_cast<wxChoice*>(FindWindow(IDC_WIDTH));
    auto* operation = dynamic_cast<wxChoice*>(FindWindow(IDC_OPERATION));
    auto* mode = dynamic_cast<wxChoice*>(FindWindow(IDC_MODE));
    auto* parameter = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PARAMETER));
    auto* preview = dynamic_cast<wxControl*>(FindWindow(IDC_PREVIEW));
    // If any control cannot be found, the preview stays as it was.
    if (!templ || !start || !width || !operation || !mode || !parameter || !preview)
        return;
    // The choice index plus one is the digit count: index 1 gives width 2, so number 1 shows as
    // 01, as the width tip says.
    m_strPreview = MakeNumberedName(m_strSample, templ->GetValue().ToStdWstring(),
                                    CNumberedName::NumberAt(start->GetValue().ToStdWstring(), 0),
                                    width->GetSelection() + 1, operation->GetSelection(), mode->GetSelection(),
                                    parameter->GetValue().ToStdWstring());
    preview->SetLabelText(m_strPreview);
}

void CFileNumberDlg::TakeValues()
{
    // Read, then stored, with no checks; the checks run only in OnOK.
    Exchange().FromControls(this);
    Exchange().Store();
}

void CFileNumberDlg::OnOK(wxCommandEvent&)
{
    TakeValues();
    // The dialog ends with OK only when CheckApply passes the rows; otherwise it stays open.
    if (CheckApply(m_rules, m_values))
        EndWith(wxID_OK);
}
