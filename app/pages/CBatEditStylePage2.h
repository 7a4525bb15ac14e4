#pragma once
#include <pages/CStyleChangePageRules.h>
#include <kit/CQEXPropertyPage.h>

// The text style job's "样式修改": what the picked styles get, with the
// warning that the change cannot be undone.
class CBatEditStylePage2 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CStyleChangePageRules::IDD
    };

    CBatEditStylePage2();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
};
