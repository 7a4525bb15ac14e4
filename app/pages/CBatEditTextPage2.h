#pragma once
#include <pages/CTextMeasurePageRules.h>
#include <kit/CQEXPropertyPage.h>

// The single-line text job's "查找条件二": the number and colour
// conditions, each with an interval in its value's place. The rules are
// list indexes while it is shown.
class CBatEditTextPage2 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CTextMeasurePageRules::IDD
    };

    CBatEditTextPage2();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
};
