#pragma once
#include <pages/CFrameInfoPage.h>

// The sheet-information-by-formula page, "图幅信息": the region, the formula
// the plug-in evaluates per frame, and how the region's texts are handled,
// with the string-sequence viewer, the expression help and the common
// expressions at hand. The formula is one line: the expression language
// takes no line break.
class CBatEditPage9 : public CFrameInfoPage
{
public:
    enum
    {
        IDD = CFrameInfoPageRules::IDD_FORMULA
    };

    CBatEditPage9();

    // The buttons, as their handlers do them.
    void OnViewStringSequence();
    void OnCommonExpressions();

protected:
    void BuildPage(wxWindow* page) override;
    void OnInitDialog() override;

private:
    void OnExpressionText(wxCommandEvent& event);
};
