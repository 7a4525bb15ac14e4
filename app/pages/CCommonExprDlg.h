#pragma once
#include <pages/CCommonExprExamples.h>
#include <kit/CIconDialog.h>

class wxListBox;
class wxTextCtrl;

// "常用表达式": the thirty example formulas by name, each shown with its
// formula and description, for the formula page to take one; "帮助" opens
// the expression help file.
class CCommonExprDlg : public CIconDialog
{
public:
    enum
    {
        IDD = 199,
        IDC_NAMES = 1310,
        IDC_DESCRIPTION = 1311,
        IDC_EXPRESSION = 1312,
        IDC_HELP = 1313,
    };

    explicit CCommonExprDlg(wxWindow* parent);

    bool Create();
    // The chosen example, -1 before the dialog is made.
    int GetSelection() const { return m_nSelection; }
    const CCommonExprExamples::Example& GetExample() const;

    void OnSelchangeExpr();

private:
    void BuildControls();
    static wxSize TextSizeFor(wxWindow* edit, const wchar_t* CCommonExprExamples::Example::*text);

    wxWindow* m_pParent;
    int m_nSelection = -1;
    wxListBox* m_pNames = nullptr;
    wxTextCtrl* m_pExpression = nullptr;
    wxTextCtrl* m_pDescription = nullptr;
};
