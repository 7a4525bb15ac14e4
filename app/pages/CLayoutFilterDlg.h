#pragma once
#include <kit/CIconDialog.h>

#include <string>

// "布局过滤规则": which paper-space layouts the frame pages search. The
// page copies its four values in and takes them back after OK; the names
// come back exactly as typed.
class CLayoutFilterDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 206,
        IDC_INCLUDE = 1000,
        IDC_NAMES = 1001,
        IDC_EXCLUDE = 1002,
        IDC_EQUAL = 1003,
        IDC_ALPHA = 1004,
    };

    explicit CLayoutFilterDlg(wxWindow* parent);
    bool Create();

    int LayoutType = 1;
    std::wstring LayoutName;
    int LayoutNameEuqal = 0;
    int LayoutNameAlpha = 1;

protected:
    // Whether OK goes on with a rule that lets no layout through.
    virtual bool AskEmptyInclude();

private:
    void BuildControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    wxWindow* m_pParent;
};
