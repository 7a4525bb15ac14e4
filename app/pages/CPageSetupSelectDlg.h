#pragma once
#include <kit/CIconDialog.h>

#include <string>
#include <vector>

class wxListBox;

// "选择页面设置": the page setups of a drawing after "缺省", which stands for
// the model layout's own settings; OK takes the chosen one.
class CPageSetupSelectDlg : public CIconDialog
{
public:
    explicit CPageSetupSelectDlg(wxWindow* parent);

    bool Create();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    std::vector<std::wstring> m_names;   // filled by the caller
    std::wstring m_strChosen;

private:
    void FitWholeRows();

    wxWindow* m_pParent;
    wxListBox* m_pList = nullptr;
};
