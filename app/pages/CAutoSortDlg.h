#pragma once
#include <kit/CIconDialog.h>

#include <string>

class wxCommandEvent;
class wxInitDialogEvent;
class wxStaticText;

// "文件自动排序": the sort mode and direction of the list's automatic sort,
// each mode explained as it is chosen. The caller presets both members and
// reads them after OK.
class CAutoSortDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 154,
        IDC_SORT_RULE = 1174,
        IDC_EXPLAIN = 1175,
        IDC_ASCENDING = 1185,
        IDC_DESCENDING = 1186,
        IDI_EXPLAIN = 21040,
    };

    explicit CAutoSortDlg(wxWindow* parent);
    ~CAutoSortDlg() override = default;

    bool Create();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSelchangeSortRule(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    // Members to and from the controls, as data exchange does.
    void UpdateData(bool fromControls);

    // The explanation of mode 0 to 4, empty for any other.
    static std::wstring Explanation(int mode);

    int m_nSortType = 0;   // the item of the mode list, 0 to 4
    int m_nSortDes = 0;    // 0 ascending, 1 descending
    std::wstring m_strExplain;

private:
    void AddTips();

    wxWindow* m_pParent;
    wxStaticText* m_pExplain = nullptr;
};
