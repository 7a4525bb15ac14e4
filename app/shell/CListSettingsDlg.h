#pragma once
#include <base/BaseTypes.h>
#include <kit/CIconDialog.h>

// "文件列表设置": the recent-list and file-manager settings of the main
// frame. The frame presets the five members and takes them back on OK; it
// stores them and registers the list files itself, the dialog only edits.
class CListSettingsDlg : public CIconDialog
{
public:
    enum
    {
        IDC_RECENT_COUNT = 1182,
        IDC_FULL_PATH = 1183,
        IDC_IMPORTED = 1184,
        IDC_SHELL_REGISTER = 1185,
        IDC_PATH_VERBS = 1186,
    };

    explicit CListSettingsDlg(wxWindow* parent);
    ~CListSettingsDlg() override = default;

    bool Create();

    void OnInitDialog(wxInitDialogEvent& event);
    // A click on 1185, also run as the dialog opens.
    void OnShellRegister(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    int m_nRecentShown = -1;    // the drop-down's item, the number shown
    BOOL m_bRecentFullPath = FALSE;
    BOOL m_bRecentImported = FALSE;
    BOOL m_bShellRegister = TRUE;
    BOOL m_bShellPathVerbs = FALSE;

private:
    void AddControls();
    void UpdateShellBoxes();

    wxWindow* m_pParent;
};
