#pragma once
#include <base/BaseTypes.h>
#include <pages/CDefCmdRules.h>
#include <pages/CUserCommandArray.h>
#include <kit/CIconDialog.h>
#include <ui/CDialogControls.h>
#include <ui/CPageRules.h>

#include <functional>
#include <string>

class CUIPropertySheet;
class wxListBox;
class wxTextCtrl;

// "用户定制命令": the user's commands, to add, edit, copy, delete and choose
// the one to run. The caller fills the commands, and after "执行" takes the
// chosen one and decides what becomes of the store; "关闭" keeps nothing.
class CDefCmdDlg : public CIconDialog
{
public:
    enum
    {
        IDC_COMMAND = 1000,
        IDC_DESCRIPTION = 1001,
        IDC_RUN = wxID_OK,
        IDC_CLOSE = wxID_CANCEL,
        IDC_ADD = 3,
        IDC_EDIT = 4,
        IDC_DELETE = 5,
        IDC_COPY = 6,
    };

    // The editing sheet, open and shown, to a test in place of the user; it
    // ends the sheet with OK or Cancel.
    using SheetDriver = std::function<void(CUIPropertySheet&)>;

    explicit CDefCmdDlg(wxWindow* parent);
    ~CDefCmdDlg() override = default;

    bool Create();
    void SetSheetDriver(SheetDriver driver) { m_sheetDriver = std::move(driver); }

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSelchangeCommand(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnDblclkCommand(wxCommandEvent& event);

    // The selected command's index, -1 with none.
    int GetSelected() const;
    // After "执行": the command chosen.
    const CUserCommand& GetChosen() const { return m_commands.GetAt(static_cast<std::size_t>(m_nChosen)); }

    CUserCommandArray m_commands;

protected:
    // The delete question; TRUE for Yes.
    virtual BOOL AskDelete(const std::wstring& name);

private:
    // The sheet of the two pages under caption, shown over the dialog;
    // TRUE for OK, the pages holding the texts.
    BOOL EditCommand(const wxString& caption, CUserCommand& command, bool keepName);
    void AppendCommand(const CUserCommand& command);
    void ShowDescription();
    void UpdateControls();

    wxWindow* m_pParent;
    CDialogControls m_controls{*this};
    wxListBox* m_pCommandList = nullptr;
    wxTextCtrl* m_pDescription = nullptr;
    CPageRules m_rules;
    int m_nChosen = -1;
    SheetDriver m_sheetDriver;
};
