#pragma once
#include <pages/CMemberValues.h>
#include <kit/CIconDialog.h>
#include <ui/CPageRules.h>

#include <string>

class wxCommandEvent;
class wxTextCtrl;

// "输出结果信息": the text file the list's result column is written to, and
// the form of its lines. The caller reads both members after OK.
class COutputResultDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 158,
    };

    explicit COutputResultDlg(wxWindow* parent);
    ~COutputResultDlg() override = default;

    bool Create();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnChooseFile(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    // Members to and from the controls, as data exchange does.
    void UpdateData(bool fromControls);

    std::wstring m_strFileName;
    // 0 the result text; 1 the name and the result; 2 the full path and the
    // result.
    int m_nFormat = 0;

private:
    void AddTips();
    // Whether the file named may be written: one that is there only when
    // the person says so.
    bool MayReplace();

    wxWindow* m_pParent;
    wxTextCtrl* m_pFileName = nullptr;
    // The name the chooser gave, already asked about.
    std::wstring m_strAskedName;
    CMemberValues m_values;
    CPageRules m_rules;
};
