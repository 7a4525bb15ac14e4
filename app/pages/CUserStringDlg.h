#pragma once
#include <pages/CStringListDlg.h>

// "确认用户定义字符串": the user's string list for the format
// "[用户定义，确定后输入]", and whether its texts are taken in turn per
// sheet or per file. OK needs one text at least, and every text in GBK,
// which the plug-in's file holds.
class CUserStringDlg : public CStringListDlg
{
public:
    enum
    {
        IDD = 153,
        IDC_PER_SHEET = 1172,
        IDC_PER_FILE = 1173,
        IDC_PER_FOLDER = 1174,
    };

    explicit CUserStringDlg(wxWindow* parent);

    // 0 per sheet, 1 per file; another value is the nearest of the two.
    // Set before Create.
    void SetCycleMode(int mode);
    int GetCycleMode() const { return m_nCycle; }

    void OnOK(wxCommandEvent& event);

protected:
    void BuildMore(wxSizer* sizer) override;

private:
    int m_nCycle = 0;
};
