#pragma once
#include <pages/CTextChangePageRules.h>
#include <kit/CQEXPropertyPage.h>

// The single-line text job's "修改参数二": the new colour, content, height,
// width factor, angles and thickness, each by its tick.
class CBatEditTextPage4 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CTextChangePageRules::IDD
    };

    CBatEditTextPage4();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
};
