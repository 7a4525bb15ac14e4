/*
 * Lists user-defined commands and lets the user run, add, copy, edit or delete them. m_commands
 * holds the commands and the list box mirrors it row for row, so each change updates both at the
 * same index. GetSelected turns the list's selection into an index into m_commands, or -1. Every
 * change of selection passes through ShowDescription, which shows the description and reapplies
 * the rules governing Run, Edit, Copy and Delete. Adding, copying and editing go through a
 * two-page property sheet. Its pages receive copies of the command's fields and give them back
 * only on OK.
 */
#include <pages/CDefCmdDlg.h>

#include <pages/CDefCmdPage1.h>
#include <pages/CDefCmdPage2.h>
#include <kit/CListEnterKey.h>
#include <kit/CUIPropertySheet.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDefCmdDlg::CDefCmdDlg(wxWindow* parent) : m_pParent(parent)
{
    // The rules are registered once, at construction, with the four buttons they govern.
    // UpdateControls evaluates them on each selection change.
    CDefCmdRules::AddDialogRules(m_rules, {IDC_RUN, IDC_EDIT, IDC_COPY, IDC_DELETE});
}

bool CDefCmdDlg::Create()
{
    // Its list grows with the window.
    if (!CreateIconDialog(m_pParent, wxS("用户定制命令"), ProgramIcon,
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxS("自定义："));
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxStaticText(box, wxID_ANY, wxS("命令功能名称：")), 0, wxLEFT | wxRIGHT | wxTOP, 6);
    // wxLB_NEEDED_SB shows a scroll bar only when the rows overflow the list.
    m_pCommandList = new wxListBox(box, IDC_COMMAND, wxDefaultPosition, FromDIP(wxSize(300, 160)), 0, nullptr,
                                   wxLB_SINGLE | wxLB_NEEDED_SB);
    group->Add(m_pCommandList, 1, wxEXPAND | wxALL, 6);
    group->Add(new wxStaticText(box, wxID_ANY, wxS("命令功能说明：")), 0, wxLEFT | wxRIGHT, 6);
    m_pDescription = new wxTextCtrl(box, IDC_DESCRIPTION, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(300, 80)),
                                    wxTE_MULTILINE | wxTE_READONLY);
    group->Add(m_pDescription, 0, wxEXPAND | wxALL, 6);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    const std::pair<int, const wchar_t*> kButtons[] = {
        {IDC_RUN, L"执行"}, {IDC_CLOSE, L"关闭"}, {IDC_ADD, L"添加"},
        {IDC_COPY, L"复制"}, {IDC_EDIT, L"编辑"}, {IDC_DELETE, L"删除"},
    };
    for (const auto& [id, label] : kButtons)
    {
        buttons->Add(new wxButton(this, id, label), 0, wxEXPAND | wxBOTTOM, 6);
        // The two that end the dialog stand apart from the four that edit.
        if (id == IDC_CLOSE)
            buttons->AddSpacer(FromDIP(12));
    }
    // Run is the default button, so Enter on the dialog runs the selected command.
    static_cast<wxButton*>(FindWindow(IDC_RUN))->SetDefault();

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    sizer->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);

    Bind(wxEVT_INIT_DIALOG, &CDefCmdDlg::OnInitDialog, this);
    CListEnterKey::Keep(*m_pCommandList);
    m_pCommandList->Bind(wxEVT_LISTBOX, &CDefCmdDlg::OnSelchangeCommand, this);
    m_pCommandList->Bind(wxEVT_LISTBOX_DCLICK, &CDefCmdDlg::OnDblclkCommand, this);
    Bind(wxEVT_BUTTON, &CDefCmdDlg::OnOK, this, IDC_RUN);
    Bind(wxEVT_BUTTON, &CDefCmdDlg::OnCancel, this, IDC_CLOSE);
    Bind(wxEVT_BUTTON, &CDefCmdDlg::OnAdd, this, IDC_ADD);
    Bind(wxEVT_BUTTON, &CDefCmdDlg::OnEdit, this, IDC_EDIT);
    Bind(wxEVT_BUTTON, &CDefCmdDlg::OnDelete, this, IDC_DELETE);
    Bind(wxEVT_BUTTON, &CDefCmdDlg::OnCopy, this, IDC_COPY);
    return true;
}

void CDefCmdDlg::OnInitDialog(wxInitDialogEvent&)
{
    AddItemTip(IDC_COMMAND, wxS("$1已经定义的命令清单$2系统允许定义的命令名称相同，但建议采用不同名称"));
    AddItemTip(IDC_DESCRIPTION, wxS("$1命令说明$2可以通过编辑按钮来修改命令说明"));
    AddItemTip(IDC_RUN, wxS("$1执行选中命令$2开始执行选中命令"));
    AddItemTip(IDC_CLOSE, wxS("$1放弃执行$2放弃执行选中命令"));
    AddItemTip(IDC_ADD, wxS("$1添加新命令$2添加一个用户定义的新命令"));
    AddItemTip(IDC_COPY, wxS("$1复制命令$2将选中的命令复制一个添加到命令列表，允许重命名"));
    AddItemTip(IDC_EDIT, wxS("$1修改命令$2修改选中命令，不允许重命名"));
    AddItemTip(IDC_DELETE, wxS("$1删除命令$2删除选中命令，操作后无法撤销"));
    // Clearing first keeps a repeated initialisation from duplicating rows. Rebuilding from
    // m_commands in order keeps row i equal to command i.
    m_pCommandList->Clear();
    for (std::size_t i = 0; i < m_commands.GetSize(); ++i)
        m_pCommandList->Append(m_commands.GetAt(i).m_strName);
    // No row is selected yet, so the description starts empty and the buttons take their
    // no-selection state.
    ShowDescription();
}

int CDefCmdDlg::GetSelected() const
{
    const int selected = m_pCommandList ? m_pCommandList->GetSelection() : wxNOT_FOUND;
    // Both no selection and a row beyond m_commands map to -1. For example, 3 commands with row 5
    // selected gives -1, and a list not yet created also gives -1.
    return selected == wxNOT_FOUND || selected >= static_cast<int>(m_commands.GetSize()) ? -1 : selected;
}

void CDefCmdDlg::OnSelchangeCommand(wxCommandEvent&)
{
    ShowDescription();
}

void CDefCmdDlg::ShowDescription()
{
    const int selected = GetSelected();
    m_pDescription->ChangeValue(selected < 0 ? std::wstring()
                                             : m_commands.GetAt(static_cast<std::size_t>(selected)).m_strDescription);
    UpdateControls();
}

void CDefCmdDlg::UpdateControls()
{
    CDefCmdRules values;
    // The rules read only the selection index, for example -1 when nothing is selected.
    values.SetInt(CDefCmdRules::kSelected, GetSelected());
    m_rules.ApplyEnabling(values, m_controls);
}

void CDefCmdDlg::OnAdd(wxCommandEvent&)
{
    CUserCommand command;
    if (EditCommand(wxS("添加用户功能"), command, false))
        AppendCommand(command);
}

void CDefCmdDlg::OnEdit(wxCommandEvent&)
{
    const int selected = GetSelected();
    if (selected < 0)
        return;
    // The command is edited as a copy and written back only on OK, so Cancel leaves it unchanged.
    // Its list row is not renamed, because keepName keeps the name as it was.
    CUserCommand command = m_commands.GetAt(static_cast<std::size_t>(selected));
    if (!EditCommand(wxS("编辑用户功能"), command, true))
        return;
    m_commands.GetAt(static_cast<std::size_t>(selected)) = command;
    ShowDescription();
}

void CDefCmdDlg::OnCopy(wxCommandEvent&)
{
    const int selected = GetSelected();
    if (selected < 0)
        return;
    CUserCommand command = m_commands.GetAt(static_cast<std::size_t>(selected));
    // The copy opens with its name editable, so the user can rename it before it is appended.
    command.m_strName = CDefCmdRules::CopyName(command.m_strName);
    if (EditCommand(wxS("复制用户功能"), command, false))
        AppendCommand(command);
}

void CDefCmdDlg::OnDelete(wxCommandEvent&)
{
    const int selected = GetSelected();
    if (selected < 0 || !AskDelete(m_commands.GetAt(static_cast<std::size_t>(selected)).m_strName))
        return;
    // The command is removed from both m_commands and the list at the same index to keep them
    // matched. Clearing the selection then returns the buttons to their no-selection state.
    m_commands.RemoveAt(static_cast<std::size_t>(selected));
    m_pCommandList->Delete(static_cast<unsigned int>(selected));
    m_pCommandList->SetSelection(wxNOT_FOUND);
    ShowDescription();
}

void CDefCmdDlg::OnOK(wxCommandEvent&)
{
    const int selected = GetSelected();
    if (selected < 0)
    {
        // The button is disabled then; Enter on the default button is not.
        ShowMessage(CDefCmdRules::kNoSelectionText);
        return;
    }
    // m_nChosen records the index into m_commands for the caller to read after the dialog ends.
    m_nChosen = selected;
    EndWith(wxID_OK);
}

// A double click or Enter on a row edits the command. Enter comes from
// inside the list's key handling: the sheet opens once that is over, so
// its modal loop never runs inside a key that others still act on.
void CDefCmdDlg::OnDblclkCommand(wxCommandEvent&)
{
    CallAfter([this] {
        // The queued call runs later, so it does nothing if the dialog is no longer shown by then.
        if (!IsShown())
            return;
        // OnEdit ignores its event, so a plain button event with the Edit id is enough.
        wxCommandEvent edit(wxEVT_BUTTON, IDC_EDIT);
        OnEdit(edit);
    });
}

void CDefCmdDlg::OnCancel(wxCommandEvent&)
{
    EndWith(wxID_CANCEL);
}

BOOL CDefCmdDlg::AskDelete(const std::wstring& name)
{
    // Only Yes returns TRUE; No, or closing the box, keeps the command.
    return wxMessageBox(CDefCmdRules::DeleteQuestion(name), CDefCmdRules::kDeleteCaption,
                        wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

BOOL CDefCmdDlg::EditCommand(const wxString& caption, CUserCommand& command, bool keepName)
{
    CDefCmdPage1 names;
    CDefCmdPage2 body;
    // With keepName, the name page is made read-only.
    names.m_nReadOnly = keepName ? 1 : 0;
    names.m_strName = command.m_strName;
    names.m_strDescription = command.m_strDescription;
    body.m_strBody = command.m_strBody;
    CUIPropertySheet sheet(caption, this);
    sheet.AddPage(&names);
    sheet.AddPage(&body);
    int result = wxID_CANCEL;
    // Without a driver the sheet runs modally. With a driver, the sheet is opened, the driver acts
    // on it, and the page sheet's IDOK counts as wxID_OK.
    if (!m_sheetDriver)
        result = sheet.ShowModal();
    else if (sheet.Open())
    {
        m_sheetDriver(sheet);
        result = sheet.GetPageSheet().GetResult() == CPageSheet::IDOK ? wxID_OK : wxID_CANCEL;
    }
    // The sheet is destroyed while names and body, the local pages it was given by address, still
    // exist.
    sheet.Destroy();
    if (result != wxID_OK)
        return FALSE;
    // With keepName the page's name is ignored, so editing a command never renames it.
    if (!keepName)
        command.m_strName = names.m_strName;
    command.m_strDescription = names.m_strDescription;
    command.m_strBody = body.m_strBody;
    return TRUE;
}

void CDefCmdDlg::AppendCommand(const CUserCommand& command)
{
    m_commands.Add(command);
    m_pCommandList->Append(command.m_strName);
    // The new last row is selected: the fourth command gets row 3, and its description is shown.
    m_pCommandList->SetSelection(static_cast<int>(m_commands.GetSize()) - 1);
    ShowDescription();
}
