#pragma once
#include <base/BaseTypes.h>
#include <pages/CRunCommandRules.h>
#include <kit/CIconDialog.h>
#include <ui/CDialogControls.h>
#include <ui/CPageRules.h>

#include <wx/string.h>

class wxWindow;

// "批量运行命令": the command line the run-command job runs in every
// drawing, a support file to load before it, and whether the drawings are
// saved. Its controls edit the job's profile values (LoadFile, FileName,
// Command, SaveFile), given to it before it is shown and read from it after
// OK.
class CRunCommandDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 133,
        IDC_LOADFILE = CRunCommandRules::IDC_LOADFILE,
        IDC_FILENAME = CRunCommandRules::IDC_FILENAME,
        IDC_CHOOSE = CRunCommandRules::IDC_CHOOSE,
        IDC_COMMAND = CRunCommandRules::IDC_COMMAND,
        IDC_SAVEFILE = CRunCommandRules::IDC_SAVEFILE,
    };

    // The filter of the support-file chooser, as the system writes it.
    static const wchar_t* const kFileFilter;

    explicit CRunCommandDlg(wxWindow* parent);
    ~CRunCommandDlg() override = default;

    bool Create();

    void OnInitDialog(wxInitDialogEvent& event);
    // The load rule.
    void OnLoadFileCheck(wxCommandEvent& event);
    void OnChooseLoadFile(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    void BuildControls();
    void AddTips();
    // Reads the controls and sets what the load tick enables.
    void UpdateControls();

    wxWindow* m_pParent;
    CDialogControls m_controls{*this};
    CPageRules m_rules;
};
