#pragma once
#include <pages/CTextLayerStylePageRules.h>
#include <kit/CQEXPropertyPage.h>

// The single-line text job's "修改参数一": the new layer and text style,
// made when missing if asked.
class CBatEditTextPage3 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CTextLayerStylePageRules::IDD
    };

    CBatEditTextPage3();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;

private:
    void BuildLayer(wxWindow* page, wxSizer* sizer);
    void BuildStyle(wxWindow* page, wxSizer* sizer);
};
