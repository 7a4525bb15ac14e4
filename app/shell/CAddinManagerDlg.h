#pragma once
#include <base/BaseTypes.h>
#include <kit/CIconDialog.h>

class CAddinInfo;
class CAddinManager;
class wxCheckListBox;
class wxStaticText;

// "应用程序加载": adds, deletes, enables and disables the manager's
// add-ins. Its check marks are applied and the list written when it closes,
// by "关闭", Esc or Enter alike, and when a signal ends it; the frame then
// rebuilds its menu.
class CAddinManagerDlg : public CIconDialog
{
public:
    enum
    {
        IDC_ADDINS = 1000,
        IDC_INFO = 1001,
        IDC_ADD = 3,
        IDC_DELETE = 4,
    };

    CAddinManagerDlg(wxWindow* parent, CAddinManager& manager);
    ~CAddinManagerDlg() override = default;

    bool Create();

    // The information of the selected add-in, or the bare labels.
    void ShowAddinInfo();
    static wxString InfoText(const CAddinInfo* record);
    // The rules of "=" between the groups of InfoText.
    static constexpr size_t kRuleLength = 27;
    void OnAdd();
    void OnDelete();
    // Applies the check marks, last line first, writes the list and ends.
    void OnCancel();
    // A modal loop ended from outside (a signal's close ends every dialog
    // as its Cancel) applies the marks too.
    void EndModal(int code) override;

    wxCheckListBox* m_lstAddins = nullptr;
    wxStaticText* m_strInfo = nullptr;

protected:
    // The library the user picks, empty for Cancel; a test picks itself.
    virtual wxString AskLibrary();
    // A message box over the dialog; its answer.
    virtual int Ask(const wxString& message, const wxString& caption, long style);

private:
    // Loads record's library again, enabled; on failure says so and FALSE.
    BOOL Reload(CAddinInfo& record, const wxString& shownName);
    // The check marks applied and the list written, once.
    void ApplyMarks();

    wxWindow* m_pParent;
    CAddinManager& m_manager;
    bool m_bApplied = false;
};
