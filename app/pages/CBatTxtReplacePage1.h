#pragma once
#include <pages/CTextReplacePageRules.h>
#include <kit/CQEXPropertyPage.h>

// The text replacement job's first page, "文本替换": three find and
// replacement pairs, applied one after the other.
class CBatTxtReplacePage1 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CTextReplacePageRules::IDD
    };

    CBatTxtReplacePage1();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
};
