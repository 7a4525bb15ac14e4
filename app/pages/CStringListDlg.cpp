/*
 * A base dialog that fills a list of texts from the clipboard or a text file and previews it;
 * subclasses supply its texts and may add rows through BuildMore. Create builds the controls and
 * then starts on the clipboard source, so the list is filled as the dialog opens. Each source
 * handler clears m_list and the preview before loading, and ShowList redraws the preview, caption
 * and file edit from m_list and m_strFile. A chosen file is read into a separate list and replaces
 * m_list and m_strFile only when the read succeeds.
 */
#include <pages/CStringListDlg.h>

#include <kit/CClipboardText.h>
#include <kit/CListEnterKey.h>
#include <kit/CQEXIconFileDlg.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

const wchar_t* const CStringListDlg::kFileFilter = L"文本文件(*.txt)|*.txt||";

CStringListDlg::CStringListDlg(wxWindow* parent, const Texts& texts) : m_pParent(parent), m_texts(texts)
{
}

bool CStringListDlg::Create()
{
    // Its list grows with the window.
    if (!CreateIconDialog(m_pParent, m_texts.title, ProgramIcon,
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    BuildControls();
    ExchangeIn();
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSourceClipboard(); }, IDC_FROM_CLIPBOARD);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSourceFile(); }, IDC_FROM_FILE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseFile(); }, IDC_CHOOSE);
    // Starting on the clipboard loads its text at once and matches the first radio of the group,
    // the one marked wxRB_GROUP.
    OnSourceClipboard();
    return true;
}

void CStringListDlg::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxS("字符串信息："));
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxRadioButton(box, IDC_FROM_CLIPBOARD, m_texts.fromClipboard, wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP),
               0, wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxRadioButton(box, IDC_FROM_FILE, m_texts.fromFile), 0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    row->Add(new wxButton(box, IDC_CHOOSE, wxS("选择文件")), 0, wxALIGN_CENTER_VERTICAL);
    group->Add(row, 0, wxEXPAND | wxALL, 4);
    m_pFile = new wxTextCtrl(box, IDC_FILE, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(360), -1),
                             wxTE_READONLY);
    group->Add(m_pFile, 0, wxEXPAND | wxALL, 4);
    m_pCaption = new wxStaticText(box, IDC_CAPTION, m_texts.caption);
    group->Add(m_pCaption, 0, wxEXPAND | wxALL, 4);
    m_pPreview = new wxListBox(box, IDC_PREVIEW, wxDefaultPosition, wxSize(-1, FromDIP(180)));
    // Enter on a text of the preview is the list's: it does not press
    // 确定, which would close the sheet behind and run the job over the list.
    CListEnterKey::Keep(*m_pPreview);
    group->Add(m_pPreview, 1, wxEXPAND | wxALL, 4);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    // BuildMore runs before FitWithOkCancel, so the subclass's rows are in the sizer when it is
    // fitted.
    BuildMore(sizer);
    FitWithOkCancel(sizer);
}

void CStringListDlg::ShowList(bool colon)
{
    m_pPreview->Clear();
    // The preview lists only GetPreviewCount texts, which can be fewer than the list holds; the
    // caption speaks for the whole list.
    for (int i = 0; i < m_list.GetPreviewCount(); ++i)
        m_pPreview->Append(m_list.PreviewText(i));
    m_pCaption->SetLabel(m_list.Caption(colon));
    // ChangeValue sets the text without sending a text-changed event.
    m_pFile->ChangeValue(m_strFile);
}

// Without clipboard text the list is empty and the caption keeps what it
// said.
void CStringListDlg::OnSourceClipboard()
{
    FindWindow(IDC_CHOOSE)->Enable(false);
    m_pFile->Enable(false);
    // Clearing first means that a failed clipboard read leaves an empty list rather than the texts
    // of an earlier file.
    m_list.Clear();
    m_pPreview->Clear();
    std::wstring text;
    if (!CClipboardText::GetClipboardText(text))
        return;
    m_list.FromText(text);
    ShowList(true);
}

void CStringListDlg::OnSourceFile()
{
    FindWindow(IDC_CHOOSE)->Enable(true);
    m_pFile->Enable(true);
    m_list.Clear();
    m_pPreview->Clear();
    // With no file chosen yet, switching to the file source leaves the list empty until 选择文件 is
    // used.
    if (m_strFile.empty())
        return;
    std::wstring why;
    // The file is read again from its path, and this can fail if it has changed since it was
    // chosen; the list then stays empty and the refusal names the file.
    if (!m_list.FromFile(m_strFile.ToStdWstring(), why))
    {
        ShowRefusal(CUserStringList::CannotOpen(m_strFile.ToStdWstring(), why), wxS("无法打开"));
        return;
    }
    ShowList(false);
}

// A file that cannot be read is refused at once; the source before stays.
void CStringListDlg::OnChooseFile()
{
    CQEXIconFileDlg dialog(ProgramIcon, TRUE, wxS("txt"), wxEmptyString, 0, kFileFilter, this);
    dialog.SetMessage(wxS("选择文本文件"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    CUserStringList list;
    std::wstring why;
    if (!list.FromFile(dialog.GetPath().ToStdWstring(), why))
    {
        ShowRefusal(CUserStringList::CannotOpen(dialog.GetPath().ToStdWstring(), why), wxS("无法打开"));
        return;
    }
    // The path and the list are taken together, so the file edit and the preview always name the
    // same source.
    m_strFile = dialog.GetPath();
    m_list = list;
    ShowList(false);
}
