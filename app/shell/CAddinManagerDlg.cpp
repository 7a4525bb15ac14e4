/*
 * Shows the manager's records in a check list, with line i standing for m_arrAddins[i], next to a
 * pane describing the selected record. Adding loads the chosen library at once and appends it
 * checked. Deleting removes it from the manager and the list together, so lines and records stay
 * aligned. Checking or unchecking only marks a line. ApplyMarks acts on the marks once, when the
 * dialog ends through Close, Enter, Escape, the title bar or EndModal, and then has the manager
 * write the list.
 */
#include <shell/CAddinManagerDlg.h>

#include <kit/CMessageBox.h>
#include <shell/CAddinManager.h>
#include <kit/CQEXIconFileDlg.h>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

CAddinManagerDlg::CAddinManagerDlg(wxWindow* parent, CAddinManager& manager) : m_pParent(parent), m_manager(manager)
{
}

bool CAddinManagerDlg::Create()
{
    // A long list of add-ins or a long path reads better in a larger
    // window: the list and the information grow with it.
    if (!CreateIconDialog(m_pParent, wxS("应用程序加载"), ProgramIcon, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    m_lstAddins = new wxCheckListBox(this, IDC_ADDINS, wxDefaultPosition, FromDIP(wxSize(200, 440)));
    // Tall enough for every line of the information with its blank line.
    m_strInfo = new wxStaticText(this, IDC_INFO, wxString(), wxDefaultPosition, FromDIP(wxSize(280, 440)));
    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, wxS("加载信息："));
    info->Add(m_strInfo, 1, wxEXPAND | wxALL, 4);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Extra width is shared two to three between the list and the information.
    top->Add(m_lstAddins, 2, wxEXPAND | wxALL, 6);
    top->Add(info, 3, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_ADD, wxS("添加")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, IDC_DELETE, wxS("删除")), 0, wxALL, 4);
    auto* close = new wxButton(this, wxID_CANCEL, wxS("关闭"));
    buttons->Add(close, 0, wxALL, 4);
    // Enter closes as "关闭" does: the dialog has no OK, and the marks are
    // applied however it ends.
    close->SetDefault();
    // Both ids are wxID_CANCEL, so Escape as well as Enter reaches OnCancel.
    SetAffirmativeId(wxID_CANCEL);
    SetEscapeId(wxID_CANCEL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 1, wxEXPAND);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(sizer);

    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowAddinInfo(); }, IDC_ADDINS);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The close event is not skipped, so only OnCancel handles it and the marks are applied here
    // too.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });

    for (const CAddinInfo& record : m_manager.m_arrAddins)
    {
        const int line = m_lstAddins->Append(wxString(record.GetDisplayName()));
        // A line is checked when its record is loaded, so a disabled or refused record starts
        // unchecked.
        m_lstAddins->Check(line, record.m_bLoaded != FALSE);
    }
    if (m_lstAddins->GetCount() > 0)
        m_lstAddins->SetSelection(0);
    // Called even for an empty list, which shows the labels with empty values.
    ShowAddinInfo();
    return true;
}

wxString CAddinManagerDlg::InfoText(const CAddinInfo* record)
{
    // Placeholder rules of kRuleLength '=' characters, which ShowAddinInfo replaces with rules
    // that fit the box.
    const wxString rule = wxString(wxS('='), kRuleLength) + wxS("\n\n");
    auto line = [record](const wchar_t* label, const std::wstring& value) {
        return wxString(label) + (record ? wxString(value) : wxString()) + wxS("\n\n");
    };
    const std::wstring path = record ? record->m_strPath : std::wstring();
    const size_t slash = path.rfind(L'/');
    // The folder is the path before the last '/', and empty when there is none.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    // Without a record every label gets an empty value; the refusal line appears only for a record
    // with a reason.
    return line(L"文件名称：", record ? record->GetFileName() : L"") + line(L"文件路径：", folder) + rule +
           line(L"软件名称：", record ? record->m_strProductName : L"") +
           line(L"软件版本：", record ? record->m_strProductVersion : L"") +
           line(L"公司名称：", record ? record->m_strCompanyName : L"") +
           line(L"合法商标：", record ? record->m_strLegalTrademarks : L"") +
           line(L"版权声明：", record ? record->m_strLegalCopyright : L"") +
           line(L"软件说明：", record ? record->m_strComments : L"") + rule +
           line(L"命令个数：", record ? std::to_wstring(record->m_nCommandCount) : L"") +
           (record && !record->m_strRefused.empty() ? line(L"无法加载：", record->m_strRefused) : wxString());
}

void CAddinManagerDlg::ShowAddinInfo()
{
    const int line = m_lstAddins->GetSelection();
    const bool listed = line != wxNOT_FOUND && static_cast<size_t>(line) < m_manager.m_arrAddins.size();
    wxString text = InfoText(listed ? &m_manager.m_arrAddins[static_cast<size_t>(line)] : nullptr);
    // The rules run as far as the box is wide, never through its border.
    const int width = m_strInfo->GetClientSize().x - FromDIP(8);
    // Example: a client width of 300 less 8 leaves 292, and with '=' 7 wide that gives 41
    // characters. At least one character is kept for a narrow box.
    const wxString rule = wxString(wxS('='), static_cast<size_t>(std::max(1, width / m_strInfo->GetTextExtent(wxS("=")).x)));
    // Replace changes every occurrence, so both rules get the new width.
    text.Replace(wxString(wxS('='), kRuleLength), rule);
    m_strInfo->SetLabelText(text);
}

wxString CAddinManagerDlg::AskLibrary()
{
    CQEXIconFileDlg dialog(135, TRUE, wxS("so"), wxString(), wxFD_FILE_MUST_EXIST,
                           wxS("二次开发程序(*.so)|*.so|全部文件格式(*.*)|*.*||"), this);
    dialog.SetTitle(wxS("添加二次开发项目"));
    // An empty string means the user cancelled.
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

int CAddinManagerDlg::Ask(const wxString& message, const wxString& caption, long style)
{
    return CMessageBox::Show(message, caption, style, this);
}

void CAddinManagerDlg::OnAdd()
{
    const wxString picked = AskLibrary();
    if (picked.empty())
        return;
    const std::wstring path = picked.ToStdWstring();
    // The name after the last '/'; with no slash, npos plus one is 0 and the whole path is kept.
    const wxString fileName = wxString(path.substr(path.rfind(L'/') + 1));
    // SameFile compares device and inode, so the same library picked through a link or another
    // path is refused.
    for (const CAddinInfo& record : m_manager.m_arrAddins)
        if (CAddinManager::SameFile(record.m_strPath, path))
        {
            Ask(wxString::Format(wxS("选定的动态链接库%s已经存在于列表中（%s）"), fileName,
                                 wxString(record.GetDisplayName())),
                wxS("已经加载"), wxOK | wxICON_INFORMATION);
            return;
        }
    CAddinInfo record;
    record.m_strPath = path;
    if (!Reload(record, fileName))
        return;
    // Added without a key; SaveList gives it one when the dialog ends.
    m_manager.m_arrAddins.push_back(record);
    const int line = m_lstAddins->Append(wxString(record.GetDisplayName()));
    m_lstAddins->Check(line, true);
    m_lstAddins->SetSelection(line);
    ShowAddinInfo();
}

BOOL CAddinManagerDlg::Reload(CAddinInfo& record, const wxString& shownName)
{
    // Loading starts from an empty record; its place in the list is kept.
    const std::wstring key = record.m_strKey;
    const std::wstring path = record.m_strPath;
    std::wstring why;
    BOOL newer = FALSE;
    if (CAddinManager::LoadAddin(path, record, TRUE, &why, &newer))
    {
        record.m_strKey = key;
        return TRUE;
    }
    // The version message comes first, then the general one with why appended.
    if (newer)
        Ask(wxS("动态链接库接口版本比应用程序版本高，请先升级紫檀木批量处理系统！"), wxS("版本不匹配"),
            wxOK | wxICON_INFORMATION);
    wxString message = wxString::Format(wxS("选定的动态链接库%s不是标准的紫檀木批量处理系统二次开发文件"), shownName);
    if (!why.empty())
        message += wxS("\n") + wxString(why);
    Ask(message, wxS("无法加载"), wxOK | wxICON_INFORMATION);
    return FALSE;
}

void CAddinManagerDlg::OnDelete()
{
    const int line = m_lstAddins->GetSelection();
    if (line == wxNOT_FOUND || static_cast<size_t>(line) >= m_manager.m_arrAddins.size())
        return;
    const wxString name = wxString(m_manager.m_arrAddins[static_cast<size_t>(line)].GetDisplayName());
    if (Ask(wxString::Format(wxS("确实需要删除“%s”吗？"), name), wxS("确认删除"), wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    // The manager and the list lose the same line, keeping line i bound to record i.
    m_manager.DeleteAddin(static_cast<size_t>(line));
    m_lstAddins->Delete(static_cast<unsigned>(line));
    const int count = static_cast<int>(m_lstAddins->GetCount());
    // The selection stays on the same line, which now shows the next record, or moves up when the
    // last line was removed; an emptied list has no selection.
    if (line < count)
        m_lstAddins->SetSelection(line);
    else if (line > 0)
        m_lstAddins->SetSelection(line - 1);
    ShowAddinInfo();
}

void CAddinManagerDlg::OnCancel()
{
    // Either this path or EndModal applies the marks; m_bApplied makes the second call return at
    // once.
    ApplyMarks();
    EndWith(wxID_CANCEL);
}

void CAddinManagerDlg::EndModal(int code)
{
    ApplyMarks();
    CIconDialog::EndModal(code);
}

void CAddinManagerDlg::ApplyMarks()
{
    if (m_bApplied)
        return;
    // Set before any work, so a second ending path does nothing.
    m_bApplied = true;
    auto& records = m_manager.m_arrAddins;
    // Walks from the last line up, so erasing a line leaves the lines not yet visited at their
    // indices.
    for (int line = static_cast<int>(m_lstAddins->GetCount()) - 1; line >= 0; --line)
    {
        if (static_cast<size_t>(line) >= records.size())
            continue;
        CAddinInfo& record = records[static_cast<size_t>(line)];
        const bool checked = m_lstAddins->IsChecked(static_cast<unsigned>(line));
        // A line whose mark matches its record's state is left alone. A refused record left
        // unchecked is skipped here, and SaveList keeps it enabled.
        if (checked == (record.m_bLoaded != FALSE))
            continue;
        // Unchecking only unloads. Checking goes through Reload, which shows its own message when
        // loading fails.
        if (!checked)
            record.Unload();
        else if (!Reload(record, wxString(record.m_strPath)))
        {
            // Left out of this run; its sub-key stays for the next start.
            records.erase(records.begin() + line);
            m_lstAddins->Delete(static_cast<unsigned>(line));
        }
    }
    // Written after every mark is applied, so unloaded records get EnableLoad 0.
    m_manager.SaveList();
}
