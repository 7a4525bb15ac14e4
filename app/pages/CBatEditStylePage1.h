#pragma once
#include <pages/CStyleSearchPageRules.h>
#include <kit/CQEXPropertyPage.h>

// The text style job's "样式查找": the conditions that pick the styles.
// The rules are list indexes while it is shown.
class CBatEditStylePage1 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CStyleSearchPageRules::IDD
    };

    CBatEditStylePage1();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
};
