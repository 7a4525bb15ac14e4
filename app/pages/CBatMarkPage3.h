#pragma once
#include <pages/CMarkPageRules.h>
#include <kit/CQEXPropertyPage.h>

// "签名信息": the drawing of each signature, chosen or cleared; a cleared
// one is not placed.
class CBatMarkPage3 : public CQEXPropertyPage
{
public:
    enum
    {
        IDD = CMarkPageRules::IDD_FILES
    };

    CBatMarkPage3();

    // "选择" and "清除" of signature index (0 design, 1 check, 2 approval).
    void OnChoose(size_t index);
    void OnClear(size_t index);

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;
    void ShowMessage(const wxString& message, const wxString& caption) override;
};
