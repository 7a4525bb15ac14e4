#pragma once
#include <pages/CUserStringList.h>
#include <kit/CIconDialog.h>

class wxListBox;
class wxStaticText;
class wxTextCtrl;

// What the user string dialog and the string-sequence viewer share: a list
// of texts taken from the clipboard (as the dialog opens, and on its radio)
// or from a text file, with its counts and the first twenty texts shown.
// The list stays in the dialog; neither writes a file.
class CStringListDlg : public CIconDialog
{
public:
    enum
    {
        IDC_PREVIEW = 1166,
        IDC_FROM_CLIPBOARD = 1167,
        IDC_FROM_FILE = 1168,
        IDC_FILE = 1169,
        IDC_CAPTION = 1170,
        IDC_CHOOSE = 1171,
    };

    static const wchar_t* const kFileFilter;

    bool Create();

    const CUserStringList& GetList() const { return m_list; }
    const wxString& GetSourceFile() const { return m_strFile; }

    // The radios and "选择文件", as their handlers do them.
    void OnSourceClipboard();
    void OnSourceFile();
    void OnChooseFile();

protected:
    struct Texts
    {
        const wchar_t* title;
        const wchar_t* fromClipboard;
        const wchar_t* fromFile;
        const wchar_t* caption;   // the preview caption before any source
    };

    CStringListDlg(wxWindow* parent, const Texts& texts);

    // The dialog's own rows under the list's group.
    virtual void BuildMore(wxSizer*) {}

private:
    void BuildControls();
    void ShowList(bool colon);

    wxWindow* m_pParent;
    Texts m_texts;
    CUserStringList m_list;
    wxString m_strFile;
    wxListBox* m_pPreview = nullptr;
    wxStaticText* m_pCaption = nullptr;
    wxTextCtrl* m_pFile = nullptr;
};
