#pragma once
#include <pages/CTotalInfoPageRules.h>
#include <kit/CQEXPropertyPage.h>

// The sheet count job's "信息格式": the templates of a drawing's row for no
// sheet, one and more, typed or picked from the offered ones.
class CTotalFileInfoPage : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CTotalInfoPageRules::IDD
    };

    CTotalFileInfoPage();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
};
