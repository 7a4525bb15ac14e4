#pragma once
#include <pages/CTextSearchPageRules.h>
#include <kit/CQEXPropertyPage.h>

// The single-line text job's "查找条件一": where texts are looked for and
// their text conditions. The rules are list indexes while it is shown.
class CBatEditTextPage1 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CTextSearchPageRules::IDD
    };

    CBatEditTextPage1();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
};
